#include "toolkit/canvas.h"

#include "bitmap.h"
#include "raster.h"
#include "toolkit/exceptions.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The browser's own canvas smooths every edge; the bitmap is kept in the program's memory and
// drawn by the raster instead, pixel for pixel as the other backends draw.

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

TCanvas::TCanvas(int width, int height) : bitmap_(std::make_unique<NativeBitmap>())
{
    bitmap_->width = std::max(width, 0);
    bitmap_->height = std::max(height, 0);
    bitmap_->pixels.assign(PixelCount(bitmap_->width, bitmap_->height), raster::PixelOf(clBlack));
}

TCanvas::~TCanvas() = default;

int TCanvas::Width() const
{
    return bitmap_->width;
}

int TCanvas::Height() const
{
    return bitmap_->height;
}

TColor TCanvas::Pixels(int x, int y) const
{
    const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap_->width) + static_cast<std::size_t>(x);
    return raster::ColourOf(bitmap_->pixels[index]);
}

// An empty or reversed box draws nothing, as nothing is reported changed for it.
void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 < x2 && y1 < y2) {
        raster::FillBox(*bitmap_, x1, y1, x2, y2, raster::PixelOf(Brush.Color));
        const TPoint corners[] = {{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}};
        raster::Stroke(*bitmap_, corners, true, Pen.Width, raster::PixelOf(Pen.Color));
    }
    Changed(x1, y1, x2, y2, Pen.Width);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    raster::Ellipse(*bitmap_, x1, y1, x2, y2, Pen.Width, raster::PixelOf(Pen.Color), raster::PixelOf(Brush.Color));
    Changed(x1, y1, x2, y2, Pen.Width);
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    std::vector<raster::Point> corners;
    corners.reserve(points.size());
    for (const TPoint &p : points)
        corners.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    raster::FillPolygon(*bitmap_, corners, raster::PixelOf(Brush.Color));
    raster::Stroke(*bitmap_, points, true, Pen.Width, raster::PixelOf(Pen.Color));
    Changed(points, Pen.Width);
}

// A line of no length draws nothing, whatever the pen, as on the other backends.
void TCanvas::Line(int x1, int y1, int x2, int y2)
{
    const TPoint ends[] = {{x1, y1}, {x2, y2}};
    if (ends[0] != ends[1])
        raster::Stroke(*bitmap_, ends, false, Pen.Width, raster::PixelOf(Pen.Color));
    Changed(ends, Pen.Width);
}

void TCanvas::FillRect(const TRect &rect)
{
    raster::FillBox(*bitmap_, rect.Left, rect.Top, rect.Right, rect.Bottom, raster::PixelOf(Brush.Color));
    Changed(rect.Left, rect.Top, rect.Right, rect.Bottom, 0);
}
