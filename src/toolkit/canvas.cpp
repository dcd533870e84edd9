#include "canvas.h"

#include <algorithm>

// A wide pen reaches up to half its width, rounded up, beyond the coordinates.
void TCanvas::Changed(int left, int top, int right, int bottom, int penWidth)
{
    const int reach = penWidth > 1 ? (penWidth + 1) / 2 : 0;
    const TRect touched = Rect(std::max(left - reach, 0), std::max(top - reach, 0),
                               std::min(right + reach, Width()), std::min(bottom + reach, Height()));
    if (touched.Left >= touched.Right || touched.Top >= touched.Bottom || !OnChange)
        return;
    OnChange(touched);
}

// A polygon or a line changes at most its points' bounding box and what its pen reaches beyond it.
void TCanvas::Changed(std::span<const TPoint> points, int penWidth)
{
    if (points.empty())
        return;
    const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                   [](const TPoint &a, const TPoint &b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                   [](const TPoint &a, const TPoint &b) { return a.y < b.y; });
    Changed(left->x, top->y, right->x + 1, bottom->y + 1, penWidth);
}
