#pragma once

// The canvas's shapes drawn into a bitmap's memory as GDI draws them, pixel for pixel, without
// anti-aliasing: every pixel is painted in full in one colour or left as it was.
//
// A one-pixel pen draws GDI's thin lines, which leave out their end point. A wider pen's stroke
// is, as GDI's: a band along each segment and a round dot (the ellipse inscribed in a box of the
// pen's width, its top-left corner half the width up and left of the point, rounded down) at
// each end and joint. A polygon's inside is the set of pixels whose own point lies inside it
// (non-zero winding), an edge counting on the rows from its upper end to just above its lower.
// An ellipse's outline is the one-pixel midpoint ellipse of its box, stroked with the pen.
//
// GDI here is Wine's, which draws the Windows build in its tests: its wide oblique strokes,
// wide-pen ellipses and the three-pixel join are what these copy. Wine's own conformance tests
// check wide pens on level and upright lines only; Windows itself may draw those shapes
// otherwise, which nothing here can show.
//
// Everything outside the bitmap is clipped. Coordinates may be anywhere in the int range: exact
// while an edge's run times its rise fits in 64 bits, a pixel or so out beyond that. An ellipse's
// box and a pen more than 16384 pixels across are reckoned from the ellipse's equation instead of
// traced, also a pixel or so from GDI's.

#include "types.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace raster {

// The backend's bitmap: rows of 32-bit pixels from the top, `stride` pixels apart.
struct Bitmap {
    std::uint32_t *pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// Columns left .. right-1 of rows top .. bottom-1.
void FillBox(const Bitmap &bitmap, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
             std::uint32_t pixel);

// The box's columns x1 .. x2-1 and rows y1 .. y2-1 in the brush, outlined through its edge pixels.
// Nothing for an empty or reversed box.
void Rectangle(const Bitmap &bitmap, int x1, int y1, int x2, int y2, int penWidth, std::uint32_t pen,
               std::uint32_t brush);

// The ellipse inscribed in such a box, filled and outlined. Nothing for an empty or reversed box.
void Ellipse(const Bitmap &bitmap, int x1, int y1, int x2, int y2, int penWidth, std::uint32_t pen,
             std::uint32_t brush);

// Closed through the points, filled by the non-zero winding rule, outlined.
void Polygon(const Bitmap &bitmap, std::span<const TPoint> points, int penWidth, std::uint32_t pen,
             std::uint32_t brush);

// A one-pixel line leaves out its end point, a wider one has round ends. Nothing for no length.
void Line(const Bitmap &bitmap, TPoint from, TPoint to, int penWidth, std::uint32_t pen);

} // namespace raster
