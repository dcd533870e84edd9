// Hands a part of the program's picture to a canvas (picture.cpp): `pointer` holds its pixels,
// `width` x `height`, in the canvas's own order (RGBA), row after row. An ImageData of the part
// alone: engines convert the whole of the ImageData they are given, whatever part of it is put.
// The view is made at each call over the program's memory as it is then, which may have grown.
Module['housesPutPicture'] = function (context, pointer, width, height, left, top) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), left, top);
};
