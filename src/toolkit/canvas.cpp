#include "canvas.h"

#include <algorithm>
#include <cstdint>

// A wide pen reaches up to half its width, rounded up, beyond the coordinates.
void TCanvas::Changed(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, int penWidth)
{
    // In 64 bits: coordinates near the ends of int, widened by the pen, must not overflow.
    const std::int64_t reach = penWidth > 1 ? (penWidth + 1) / 2 : 0;
    const auto clamp = [](std::int64_t v, int limit) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, limit));
    };
    const TRect touched = Rect(clamp(left - reach, Width()), clamp(top - reach, Height()),
                               clamp(right + reach, Width()), clamp(bottom + reach, Height()));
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
    Changed(left->x, top->y, std::int64_t(right->x) + 1, std::int64_t(bottom->y) + 1, penWidth);
}
