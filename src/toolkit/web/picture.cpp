#include "picture.h"

#include "frames.h"

#include <algorithm>
#include <vector>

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

bool Empty(const TRect &rect)
{
    return rect.Left >= rect.Right || rect.Top >= rect.Bottom;
}

TRect Union(const TRect &a, const TRect &b)
{
    if (Empty(a))
        return b;
    return Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom));
}

// What of a part lies inside both the bitmap and the control.
TRect Inside(const NativeControl &image, const NativeBitmap &bitmap, const TRect &part)
{
    return Rect(std::max(part.Left, 0), std::max(part.Top, 0), std::min({part.Right, bitmap.width, image.width}),
                std::min({part.Bottom, bitmap.height, image.height}));
}

// The images whose changes wait for the next frame. Never freed, like the page's listeners.
std::vector<NativeControl *> &Waiting()
{
    static auto *waiting = new std::vector<NativeControl *>;
    return *waiting;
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

// The canvas gets the bitmap at the display's pace, after the frame's ticks (frames.h), as a
// desktop window gathers its repaints: a one-millisecond timer changing a column at each tick
// would otherwise hand over sixteen columns one by one for each frame shown, and a hand-over
// costs some engines milliseconds.
void ShowBitmapPart(NativeControl &image, const TRect &part)
{
    if (!image.bitmap || Empty(part))
        return;
    image.changed = Union(image.changed, part);
    if (image.waiting)
        return;
    image.waiting = true;
    Waiting().push_back(&image);
    AskForFrame();
}

void ShowChangedPictures()
{
    const std::vector<NativeControl *> waiting = Waiting();
    for (NativeControl *image : waiting)
        ShowChangesNow(*image);
}

void ShowChangesNow(NativeControl &image)
{
    if (image.waiting) {
        image.waiting = false;
        std::erase(Waiting(), &image);
    }
    const TRect changed = image.changed;
    image.changed = TRect{};
    const NativeBitmap *bitmap = image.bitmap;
    if (!bitmap)
        return;
    const TRect part = Inside(image, *bitmap, changed);
    if (Empty(part))
        return;
    if (Stale(image.imageData, *bitmap))
        image.imageData = ImageDataOver(*bitmap);
    if (image.context.isUndefined())
        image.context = image.element.call<val>("getContext", val("2d"));
    image.context.call<void>("putImageData", image.imageData, 0, 0, part.Left, part.Top, part.Right - part.Left,
                             part.Bottom - part.Top);
}
