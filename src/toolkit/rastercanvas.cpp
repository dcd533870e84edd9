#include "canvas.h"

#include "backend.h"
#include "raster.h"

// The canvas's operations where the toolkit draws the bitmap itself (raster.h): the backend gives
// the bitmap's pixels and shows them. The Windows backend has GDI draw instead.

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    raster::Rectangle(PixelsOf(*bitmap_), x1, y1, x2, y2, Pen.Width, PixelOf(Pen.Color), PixelOf(Brush.Color));
    Changed(x1, y1, x2, y2, Pen.Width);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    raster::Ellipse(PixelsOf(*bitmap_), x1, y1, x2, y2, Pen.Width, PixelOf(Pen.Color), PixelOf(Brush.Color));
    Changed(x1, y1, x2, y2, Pen.Width);
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    raster::Polygon(PixelsOf(*bitmap_), points, Pen.Width, PixelOf(Pen.Color), PixelOf(Brush.Color));
    Changed(points, Pen.Width);
}

void TCanvas::Line(int x1, int y1, int x2, int y2)
{
    const TPoint ends[] = {{x1, y1}, {x2, y2}};
    raster::Line(PixelsOf(*bitmap_), ends[0], ends[1], Pen.Width, PixelOf(Pen.Color));
    Changed(ends, Pen.Width);
}

void TCanvas::FillRect(const TRect &rect)
{
    raster::FillBox(PixelsOf(*bitmap_), rect.Left, rect.Top, rect.Right, rect.Bottom, PixelOf(Brush.Color));
    Changed(rect.Left, rect.Top, rect.Right, rect.Bottom, 0);
}
