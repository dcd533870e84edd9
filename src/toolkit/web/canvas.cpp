#include "toolkit/canvas.h"

#include "bitmap.h"
#include "toolkit/backend.h"
#include "toolkit/exceptions.h"

#include <algorithm>
#include <cstdint>

// The browser's own canvas smooths every edge; the bitmap is kept in the program's memory and
// drawn by the toolkit's rasteriser instead (rastercanvas.cpp), pixel for pixel as GDI draws.

namespace {

// The largest bitmap, in pixels: a quarter of the most memory a page's program may have (2 GiB).
// Its size is reckoned in 64 bits, as the program's own size_t (32 bits) overflows at
// 65536 x 65537.
constexpr std::int64_t maxPixels = std::int64_t(1) << 27;

std::size_t PixelCount(int width, int height)
{
    const std::int64_t count = std::int64_t(width) * std::int64_t(height);
    if (count > maxPixels)
        throw EOutOfResources("Out of system resources");
    return static_cast<std::size_t>(count);
}

} // namespace

TCanvas::TCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bitmap_(std::make_unique<NativeBitmap>())
{
    bitmap_->width = width_;
    bitmap_->height = height_;
    bitmap_->pixels.assign(PixelCount(bitmap_->width, bitmap_->height), PixelOf(clBlack));
}

TCanvas::~TCanvas() = default;

TColor TCanvas::Pixels(int x, int y) const
{
    const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap_->width) +
                       static_cast<std::size_t>(x);
    return static_cast<TColor>(bitmap_->pixels[index] & 0xFFFFFFu);
}

raster::Bitmap PixelsOf(NativeBitmap &bitmap)
{
    return {bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width};
}

// Bytes R, G, B, 255.
std::uint32_t PixelOf(TColor colour)
{
    return (static_cast<std::uint32_t>(colour) & 0xFFFFFFu) | 0xFF000000u;
}
