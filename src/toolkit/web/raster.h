#pragma once

// Drawing on the web backend's bitmap without anti-aliasing: every pixel is painted in full in
// one colour or left as it was, as the other backends draw.
//
// A pixel is painted when the point of its own coordinates lies inside the shape. A pen of odd
// width is centred on its path's pixels, one of even width on their top-left corners: a two-pixel
// line at x covers columns x-1 and x, as on the other backends. Where an edge passes exactly
// through a pixel's point, the point counts as nudged a tiny step to the right and a tinier one
// down, so that every tie has one answer: a polygon from x1 to x2 covers columns x1 .. x2-1.
// Everything outside the bitmap is clipped; coordinates may be anywhere in the int range.

#include "bitmap.h"
#include "toolkit/types.h"

#include <cstdint>
#include <span>

namespace raster {

struct Point {
    double x = 0;
    double y = 0;
};

// The bitmap's pixel for a colour (its bytes R, G, B, 255) and back.
std::uint32_t PixelOf(TColor colour);
TColor ColourOf(std::uint32_t pixel);

// Columns left .. right-1 of rows top .. bottom-1.
void FillBox(NativeBitmap &bitmap, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
             std::uint32_t pixel);

// The inside of the closed path through the points, by the non-zero winding rule.
void FillPolygon(NativeBitmap &bitmap, std::span<const Point> points, std::uint32_t pixel);

// A one-pixel line by Bresenham's rule, leaving out its end point.
void ThinLine(NativeBitmap &bitmap, TPoint from, TPoint to, std::uint32_t pixel);

// A pen stroke along the points, open or closed back to the first. A one-pixel pen draws thin
// lines through every point; a wider one covers all within half its width of the path, which
// gives round ends and joins.
void Stroke(NativeBitmap &bitmap, std::span<const TPoint> points, bool closed, int penWidth, std::uint32_t pixel);

// The ellipse whose outline runs through the box's first and last columns and rows
// (x1 .. x2-1, y1 .. y2-1): its inside in the brush, its outline in the pen, centred on that
// line. Nothing for an empty box.
void Ellipse(NativeBitmap &bitmap, int x1, int y1, int x2, int y2, int penWidth, std::uint32_t pen,
             std::uint32_t brush);

} // namespace raster
