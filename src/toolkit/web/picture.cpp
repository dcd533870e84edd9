#include "picture.h"

#include "frames.h"
#include "imports.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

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

// The part handed over, its rows one after the other: a sweep's part is a few columns of the
// bitmap's rows, and a copy of them costs less than the canvas's conversion of the rest.
std::vector<std::uint32_t> &HandedOver()
{
    static auto *pixels = new std::vector<std::uint32_t>;
    return *pixels;
}

void PutPart(const NativeControl &image, const NativeBitmap &bitmap, const TRect &part)
{
    const int width = part.Right - part.Left;
    const int height = part.Bottom - part.Top;
    std::vector<std::uint32_t> &pixels = HandedOver();
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Pixel by pixel: a sweep's rows are a few pixels wide, less than a call to copy them costs.
    std::uint32_t *to = pixels.data();
    for (int y = part.Top; y < part.Bottom; ++y) {
        const std::uint32_t *row = bitmap.pixels.data() + static_cast<std::ptrdiff_t>(y) * bitmap.width;
        for (int x = part.Left; x < part.Right; ++x)
            *to++ = row[x];
    }
    houses_put_picture(image.context.Number(), pixels.data(), width, height, part.Left, part.Top);
}

// Whether every pixel of the part is the same, and which: a sweep's columns and a whitening are.
bool OneColour(const NativeBitmap &bitmap, const TRect &part, std::uint32_t &pixel)
{
    pixel = bitmap.pixels[static_cast<std::size_t>(part.Top) * bitmap.width + part.Left];
    for (int y = part.Top; y < part.Bottom; ++y) {
        const std::uint32_t *row = bitmap.pixels.data() + static_cast<std::ptrdiff_t>(y) * bitmap.width;
        for (int x = part.Left; x < part.Right; ++x)
            if (row[x] != pixel)
                return false;
    }
    return true;
}

// A part all of one colour goes over as a fill: the engines fill a rectangle for less than they
// take to convert and copy its pixels. The pixels are opaque, so the fill sets them exactly.
void FillPart(const NativeControl &image, std::uint32_t pixel, const TRect &part)
{
    houses_fill_picture(image.context.Number(), pixel, part.Left, part.Top, part.Right - part.Left,
                        part.Bottom - part.Top);
}

} // namespace

void FitCanvas(NativeControl &image)
{
    houses_canvas_size(image.element.Number(), image.width, image.height);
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

// Each one shown leaves the list (ShowChangesNow).
void ShowChangedPictures()
{
    while (!Waiting().empty())
        ShowChangesNow(*Waiting().front());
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
    if (!image.context)
        image.context = dom::Ref(houses_canvas_context(image.element.Number()));
    std::uint32_t pixel = 0;
    if (OneColour(*bitmap, part, pixel))
        FillPart(image, pixel, part);
    else
        PutPart(image, *bitmap, part);
}
