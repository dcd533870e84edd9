#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace raster {

namespace {

// One row's pixels left .. right-1, clipped to the bitmap.
void Span(NativeBitmap &bitmap, std::int64_t y, std::int64_t left, std::int64_t right, std::uint32_t pixel)
{
    FillBox(bitmap, left, y, right, y + 1, pixel);
}

void Plot(NativeBitmap &bitmap, std::int64_t x, std::int64_t y, std::uint32_t pixel)
{
    Span(bitmap, y, x, x + 1, pixel);
}

// The first whole coordinate at or after x; one far outside 0 .. limit is brought to just outside
// it, so that it converts to an integer safely.
std::int64_t CeilWithin(double x, int limit)
{
    return static_cast<std::int64_t>(std::ceil(std::clamp(x, -1.0, limit + 1.0)));
}

struct Crossing {
    double x;
    int winding; // +1 for an edge going down, -1 for one going up
};

// round(part * whole / steps), halves rounded down, for 0 <= part < steps and whole <= steps:
// the product then stays below 2^64 for any two int coordinates.
std::uint64_t Share(std::uint64_t part, std::uint64_t whole, std::uint64_t steps)
{
    const std::uint64_t product = part * whole;
    return product / steps + (2 * (product % steps) > steps ? 1 : 0);
}

// The largest odd (or even) k with k^2 < room, of the parity of `odd`; -1 if there is none.
std::int64_t RootBelow(std::int64_t room, std::int64_t odd)
{
    if (room <= odd * odd)
        return -1;
    auto k = static_cast<std::int64_t>(std::sqrt(static_cast<double>(room)));
    if ((k & 1) != odd)
        --k;
    while ((k + 2) * (k + 2) < room)
        k += 2;
    while (k * k >= room)
        k -= 2;
    return k;
}

// A wide pen's round dot of diameter `width`: the round ends and joins of its strokes. An odd
// pen is centred on the point's pixel, an even one on that pixel's top-left corner, so that it
// covers as many pixels on either side; no pixel then lies exactly on its circle. Worked in half
// pixels, where it is exact.
void Dot(NativeBitmap &bitmap, TPoint centre, int width, std::uint32_t pixel)
{
    const std::int64_t w = width;
    const std::int64_t shift = w & 1 ? 0 : 1; // a pixel's offset from an even pen's centre is odd
    const std::int64_t top = std::max<std::int64_t>(std::int64_t{centre.y} - w / 2, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{centre.y} + w / 2, bitmap.height - 1);
    for (std::int64_t y = top; y <= bottom; ++y) {
        const std::int64_t dy = 2 * (y - centre.y) + shift;
        const std::int64_t k = RootBelow(w * w - dy * dy, shift); // the row's |dx| <= k
        if (k >= 0)
            Span(bitmap, y, centre.x + (-k - shift) / 2, centre.x + (k - shift) / 2 + 1, pixel);
    }
}

// Half a pen's width either side of a segment, its ends cut square; the dots round them off.
// An even pen's path runs through its points' top-left corners, as its dots do.
void Band(NativeBitmap &bitmap, TPoint from, TPoint to, int width, std::uint32_t pixel)
{
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return;
    const double shift = width % 2 == 0 ? 0.5 : 0;
    const Point a{from.x - shift, from.y - shift};
    const Point b{to.x - shift, to.y - shift};
    // Exact for level and upright segments, whose edges then fall halfway between pixels.
    const double nx = -dy / length * width / 2;
    const double ny = dx / length * width / 2;
    const Point corners[] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    if (dx != 0 && dy != 0) {
        FillPolygon(bitmap, corners, pixel);
        return;
    }
    // A level or upright band is a box: filled as one, row by row without the scan conversion
    // (a sweep's column is one), it covers the same pixels, those whose points lie inside.
    const auto [left, right] = std::minmax({corners[0].x, corners[2].x});
    const auto [top, bottom] = std::minmax({corners[0].y, corners[2].y});
    FillBox(bitmap, CeilWithin(left, bitmap.width), CeilWithin(top, bitmap.height), CeilWithin(right, bitmap.width),
            CeilWithin(bottom, bitmap.height), pixel);
}

// An ellipse in half pixels, where the box's centre and the axes of its outline, grown or
// shrunk by a pen's width, are whole numbers.
struct Oval {
    std::int64_t a; // the horizontal half-axis, in half pixels
    std::int64_t b; // the vertical one
};

// Whether the point (dx, dy) from the centre, in half pixels, lies strictly inside the oval. Exact
// while every product stays below 2^53, which holds for ovals up to thousands of pixels across;
// beyond, rounding may move a pixel of the outline by one.
bool Inside(const Oval &oval, std::int64_t dx, std::int64_t dy)
{
    const auto a = static_cast<double>(oval.a);
    const auto b = static_cast<double>(oval.b);
    const auto x = static_cast<double>(dx);
    const auto y = static_cast<double>(dy);
    return x * x * b * b + y * y * a * a < a * a * b * b;
}

// The widest dx >= 0 of the given parity inside the oval on the row dy; -1 if there is none.
// Pixels lie at offsets of one parity from the centre: whole or half pixels away.
std::int64_t Reach(const Oval &oval, std::int64_t dy, std::int64_t parity)
{
    if (oval.a <= 0 || oval.b <= 0 || std::llabs(dy) > oval.b)
        return -1;
    const double ratio = static_cast<double>(dy) / static_cast<double>(oval.b);
    auto dx = static_cast<std::int64_t>(static_cast<double>(oval.a) * std::sqrt(std::max(0.0, 1 - ratio * ratio)));
    if ((dx & 1) != parity)
        --dx;
    // The square root only guesses; the exact test settles it.
    while (Inside(oval, dx + 2, dy))
        dx += 2;
    while (dx >= 0 && !Inside(oval, dx, dy))
        dx -= 2;
    return dx < 0 ? -1 : dx;
}

} // namespace

std::uint32_t PixelOf(TColor colour)
{
    return (static_cast<std::uint32_t>(colour) & 0xFFFFFFu) | 0xFF000000u;
}

TColor ColourOf(std::uint32_t pixel)
{
    return static_cast<TColor>(pixel & 0xFFFFFFu);
}

// Every pixel the raster draws is written here, clipped to the bitmap once for all the box's rows
// (a sweep's column is 600 rows of two pixels each).
void FillBox(NativeBitmap &bitmap, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
             std::uint32_t pixel)
{
    left = std::max<std::int64_t>(left, 0);
    right = std::min<std::int64_t>(right, bitmap.width);
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, bitmap.height);
    if (left >= right)
        return;
    for (std::int64_t y = top; y < bottom; ++y) {
        const auto row = bitmap.pixels.begin() + y * bitmap.width;
        std::fill(row + left, row + right, pixel);
    }
}

// Scan conversion: on each row, the edges' crossings sorted left to right, with a running
// winding number; a pixel is inside where it is not zero.
void FillPolygon(NativeBitmap &bitmap, std::span<const Point> points, std::uint32_t pixel)
{
    if (points.size() < 3)
        return;
    const auto [highest, lowest] =
        std::minmax_element(points.begin(), points.end(), [](const Point &a, const Point &b) { return a.y < b.y; });
    const std::int64_t first = std::max<std::int64_t>(CeilWithin(highest->y, bitmap.height), 0);
    const std::int64_t last = std::min<std::int64_t>(CeilWithin(lowest->y, bitmap.height), bitmap.height);
    std::vector<Crossing> crossings;
    for (std::int64_t y = first; y < last; ++y) {
        const double row = static_cast<double>(y);
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point &a = points[i];
            const Point &b = points[(i + 1) % points.size()];
            const bool down = a.y < b.y;
            const Point &upper = down ? a : b;
            const Point &lower = down ? b : a;
            // An edge meets the rows from its upper end to just above its lower one (the nudge
            // down): two edges meeting at a corner count once there, a level edge never.
            if (!(upper.y <= row && row < lower.y))
                continue;
            const double x = upper.x + (row - upper.y) * (lower.x - upper.x) / (lower.y - upper.y);
            crossings.push_back({x, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing &a, const Crossing &b) { return a.x < b.x; });
        int winding = 0;
        double from = 0;
        for (const Crossing &crossing : crossings) {
            if (winding == 0)
                from = crossing.x;
            winding += crossing.winding;
            // The nudge right: a pixel on the left crossing is in, one on the right crossing out.
            if (winding == 0)
                Span(bitmap, y, CeilWithin(from, bitmap.width), CeilWithin(crossing.x, bitmap.width), pixel);
        }
    }
}

// One pixel for each step along the longer axis, the other coordinate rounded to the nearest
// (halves towards the start); only the steps that land inside the bitmap are walked, so a line
// thousands of millions of pixels long costs no more than the bitmap's size.
void ThinLine(NativeBitmap &bitmap, TPoint from, TPoint to, std::uint32_t pixel)
{
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const bool steep = std::llabs(dy) > std::llabs(dx);
    const std::int64_t major = steep ? from.y : from.x;
    const std::int64_t minor = steep ? from.x : from.y;
    const std::int64_t majorDelta = steep ? dy : dx;
    const std::int64_t minorDelta = steep ? dx : dy;
    const std::int64_t majorSize = steep ? bitmap.height : bitmap.width;
    const std::int64_t steps = std::llabs(majorDelta); // the end point, step `steps`, is left out
    const std::int64_t majorSign = majorDelta < 0 ? -1 : 1;
    const std::int64_t minorSign = minorDelta < 0 ? -1 : 1;

    const std::int64_t firstStep = std::max<std::int64_t>(majorSign > 0 ? -major : major - (majorSize - 1), 0);
    const std::int64_t lastStep = std::min<std::int64_t>(majorSign > 0 ? majorSize - 1 - major : major, steps - 1);
    for (std::int64_t step = firstStep; step <= lastStep; ++step) {
        const auto offset = static_cast<std::int64_t>(Share(static_cast<std::uint64_t>(step),
                                                            static_cast<std::uint64_t>(std::llabs(minorDelta)),
                                                            static_cast<std::uint64_t>(steps)));
        const std::int64_t along = major + majorSign * step;
        const std::int64_t across = minor + minorSign * offset;
        if (steep)
            Plot(bitmap, across, along, pixel);
        else
            Plot(bitmap, along, across, pixel);
    }
}

// A wide stroke is the union of a band along each segment and a dot on each point: all that
// lies within half the pen's width of the path. Painted in one colour, overlaps do no harm.
void Stroke(NativeBitmap &bitmap, std::span<const TPoint> points, bool closed, int penWidth, std::uint32_t pixel)
{
    if (points.empty())
        return;
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    const auto next = [&](std::size_t i) { return points[(i + 1) % points.size()]; };
    if (penWidth <= 1) {
        for (std::size_t i = 0; i < segments; ++i)
            ThinLine(bitmap, points[i], next(i), pixel);
        // Each line leaves out its end, which the next one starts with; a closed path's points
        // are all its own, even where a segment has no length to draw them.
        if (closed)
            for (const TPoint &point : points)
                Plot(bitmap, point.x, point.y, pixel);
        return;
    }
    for (std::size_t i = 0; i < segments; ++i)
        Band(bitmap, points[i], next(i), penWidth, pixel);
    for (const TPoint &point : points)
        Dot(bitmap, point, penWidth, pixel);
}

// The outline is a ring between the ellipse through the box's edge pixels grown and shrunk by
// half the pen's width. A pixel exactly on the outer edge is out, one on the inner edge is the
// pen's: symmetric about both axes, unlike the nudge. (A circle's pixels never lie exactly on
// either edge; other ellipses' may.)
void Ellipse(NativeBitmap &bitmap, int x1, int y1, int x2, int y2, int penWidth, std::uint32_t pen,
             std::uint32_t brush)
{
    if (x1 >= x2 || y1 >= y2)
        return;
    const std::int64_t width = std::max(penWidth, 1);
    // The centre, in half pixels; an even pen's ring, like its strokes, runs through the pixels'
    // top-left corners, and shares its extreme columns and rows with a rectangle's outline.
    const std::int64_t shift = width % 2 == 0 ? 1 : 0;
    const std::int64_t cx = std::int64_t{x1} + x2 - 1 - shift;
    const std::int64_t cy = std::int64_t{y1} + y2 - 1 - shift;
    const std::int64_t across = std::int64_t{x2} - x1 - 1; // the outline's half-axes, in half pixels
    const std::int64_t down = std::int64_t{y2} - y1 - 1;
    const Oval outer{across + width, down + width};
    const Oval inner{across - width, down - width};
    const std::int64_t parity = cx & 1;
    const auto outerReach = [&](std::int64_t y) { return Reach(outer, 2 * y - cy, parity); };

    for (std::int64_t y = 0; y < bitmap.height; ++y) {
        const std::int64_t out = outerReach(y);
        if (out < 0)
            continue;
        // The pen keeps the outer shape's border pixels even where the ring is thinner than a
        // pixel (a flat ellipse's ends), so that the brush never shows through a gap.
        const std::int64_t in = std::min({Reach(inner, 2 * y - cy, parity), out - 2, outerReach(y - 1),
                                          outerReach(y + 1)});
        const std::int64_t left = (cx - out) / 2; // exact: out has the parity of cx
        const std::int64_t right = (cx + out) / 2 + 1;
        if (in < 0) {
            Span(bitmap, y, left, right, pen);
            continue;
        }
        const std::int64_t innerLeft = (cx - in) / 2;
        const std::int64_t innerRight = (cx + in) / 2 + 1;
        Span(bitmap, y, left, innerLeft, pen);
        Span(bitmap, y, innerLeft, innerRight, brush);
        Span(bitmap, y, innerRight, right, pen);
    }
}

} // namespace raster
