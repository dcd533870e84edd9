// A canvas's side of the program's picture (picture.cpp).
mergeInto(LibraryManager.library, {
    // The canvas's 2D drawing context, held for the program.
    houses_canvas_context__deps: ['$housesHold', '$housesObjects'],
    houses_canvas_context: function (canvas) {
        return housesHold(housesObjects[canvas].getContext('2d'));
    },

    // The canvas's size in pixels, set where it differs (a canvas set to a size is cleared, even
    // to the one it has).
    houses_canvas_size__deps: ['$housesObjects'],
    houses_canvas_size: function (canvas, width, height) {
        canvas = housesObjects[canvas];
        if (canvas.width !== width)
            canvas.width = width;
        if (canvas.height !== height)
            canvas.height = height;
    },

    // Hands a part of the program's picture to a canvas: `pointer` holds its pixels, `width` x
    // `height`, in the canvas's own order (RGBA), row after row. An ImageData of the part alone:
    // engines convert the whole of the ImageData they are given, whatever part of it is put. The
    // view is made at each call over the program's memory as it is then, which may have grown.
    houses_put_picture__deps: ['$housesObjects'],
    houses_put_picture: function (context, pointer, width, height, left, top) {
        var pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
        housesObjects[context].putImageData(new ImageData(pixels, width, height), left, top);
    },

    // Fills a part of a canvas with one opaque pixel of the program's picture (bytes R, G, B, 255 as
    // a little-endian number). The colour is written as the canvas reads it back ("#rrggbb"), so
    // that it is set only when it differs: a sweep fills in white alone, and a canvas that took a
    // new size has lost its colour.
    $housesFill: ' { pixel: -1, style: "" }',
    houses_fill_picture__deps: ['$housesObjects', '$housesFill'],
    houses_fill_picture: function (context, pixel, left, top, width, height) {
        context = housesObjects[context];
        pixel >>>= 0; // as the program has it, unsigned
        if (pixel !== housesFill.pixel) {
            var rgb = ((pixel & 255) << 16) | (pixel & 0xFF00) | ((pixel >>> 16) & 255);
            housesFill.style = '#' + (0x1000000 + rgb).toString(16).slice(1);
            housesFill.pixel = pixel;
        }
        if (context.fillStyle !== housesFill.style)
            context.fillStyle = housesFill.style;
        context.fillRect(left, top, width, height);
    },
});
