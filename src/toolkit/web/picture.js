// Hands a part of the program's picture to a canvas (picture.cpp): `pointer` holds its pixels,
// `width` x `height`, in the canvas's own order (RGBA), row after row. An ImageData of the part
// alone: engines convert the whole of the ImageData they are given, whatever part of it is put.
// The view is made at each call over the program's memory as it is then, which may have grown.
Module['housesPutPicture'] = function (context, pointer, width, height, left, top) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), left, top);
};

// Fills a part of a canvas with one opaque pixel of the program's picture (bytes R, G, B, 255 as
// a little-endian number). The colour is written as the canvas reads it back ("#rrggbb"), so that
// it is set only when it differs: a sweep fills in white alone, and a canvas that took a new size
// has lost its colour.
Module['housesFillPicture'] = (function () {
    var lastPixel = -1, style = '';
    return function (context, pixel, left, top, width, height) {
        if (pixel !== lastPixel) {
            var rgb = ((pixel & 255) << 16) | (pixel & 0xFF00) | ((pixel >>> 16) & 255);
            style = '#' + (0x1000000 + rgb).toString(16).slice(1);
            lastPixel = pixel;
        }
        if (context.fillStyle !== style)
            context.fillStyle = style;
        context.fillRect(left, top, width, height);
    };
})();
