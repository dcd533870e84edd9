#pragma once

#include "types.h"

#include <functional>
#include <memory>
#include <span>

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
};

// The window system's bitmap behind a canvas; each backend defines it.
struct NativeBitmap;

// Drawing on a bitmap. Pen and brush are read at each operation and kept between them.
// Coordinates go to the raster unchanged; what falls outside the bitmap is clipped.
class TCanvas {
public:
    // A new bitmap is black.
    TCanvas(int width, int height);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TPen Pen;
    TBrush Brush;

    // Fills the box (columns x1 .. x2-1, rows y1 .. y2-1) with the brush and outlines it with the pen.
    void Rectangle(int x1, int y1, int x2, int y2);
    // The ellipse inscribed in such a box, filled and outlined.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Closed through the points in order, filled by the non-zero winding rule, outlined.
    void Polygon(std::span<const TPoint> points);
    // A one-pixel line leaves out its end point.
    void Line(int x1, int y1, int x2, int y2);
    // Fills with the brush, no outline.
    void FillRect(const TRect &rect);

    // One pixel's colour; x and y must lie inside the bitmap.
    TColor Pixels(int x, int y) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Told the part of the bitmap that each operation may have changed.
    std::function<void(const TRect &changed)> OnChange;

    // For the backend and its own tests.
    NativeBitmap &Native() const { return *bitmap_; }

private:
    void Changed(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, int penWidth);
    void Changed(std::span<const TPoint> points, int penWidth);

    int width_;  // not negative
    int height_; // not negative
    std::unique_ptr<NativeBitmap> bitmap_;
};
