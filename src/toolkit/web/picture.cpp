#include "picture.h"

#include <algorithm>

using emscripten::val;

namespace {

// An ImageData over the bitmap's own memory: the canvas copies from the program's memory
// without a copy of its own in between.
val ImageDataOver(const NativeBitmap &bitmap)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(bitmap.pixels.data());
    const val view(emscripten::typed_memory_view(bitmap.pixels.size() * sizeof(std::uint32_t), bytes));
    const val clamped = val::global("Uint8ClampedArray").new_(view["buffer"], view["byteOffset"], view["length"]);
    return val::global("ImageData").new_(clamped, bitmap.width, bitmap.height);
}

// When the program's memory grows, its old buffer is detached and a view over it is empty.
bool Stale(const val &imageData, const NativeBitmap &bitmap)
{
    if (imageData.isUndefined())
        return true;
    const val data = imageData["data"];
    return data["byteLength"].as<double>() == 0 ||
           data["byteOffset"].as<double>() != static_cast<double>(reinterpret_cast<std::uintptr_t>(bitmap.pixels.data()));
}

} // namespace

void FitCanvas(NativeControl &image)
{
    if (image.element["width"].as<int>() != image.width)
        image.element.set("width", image.width);
    if (image.element["height"].as<int>() != image.height)
        image.element.set("height", image.height);
    if (image.bitmap)
        ShowBitmapPart(image, Rect(0, 0, image.bitmap->width, image.bitmap->height));
}

void ShowBitmapPart(NativeControl &image, const TRect &part)
{
    const NativeBitmap *bitmap = image.bitmap;
    if (!bitmap)
        return;
    const int left = std::max(part.Left, 0);
    const int top = std::max(part.Top, 0);
    const int right = std::min({part.Right, bitmap->width, image.width});
    const int bottom = std::min({part.Bottom, bitmap->height, image.height});
    if (left >= right || top >= bottom)
        return;
    if (Stale(image.imageData, *bitmap))
        image.imageData = ImageDataOver(*bitmap);
    if (image.context.isUndefined())
        image.context = image.element.call<val>("getContext", val("2d"));
    image.context.call<void>("putImageData", image.imageData, 0, 0, left, top, right - left, bottom - top);
}
