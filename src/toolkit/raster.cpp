#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace raster {

namespace {

// Points in 64 bits: a wide pen's band reaches past the int range of its path.
struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

void Span(const Bitmap &bitmap, std::int64_t y, std::int64_t left, std::int64_t right, std::uint32_t pixel)
{
    FillBox(bitmap, left, y, right, y + 1, pixel);
}

void Plot(const Bitmap &bitmap, std::int64_t x, std::int64_t y, std::uint32_t pixel)
{
    Span(bitmap, y, x, x + 1, pixel);
}

// Half away from zero.
std::int64_t Round(double v)
{
    return static_cast<std::int64_t>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

// An edge of a polygon, walked down its rows (top .. bottom-1): where it crosses the current
// row is x + rest / rise, kept exactly in whole numbers, a step of run / rise a row.
struct Edge {
    std::int64_t top = 0;
    std::int64_t bottom = 0;
    std::int64_t x = 0;
    std::int64_t rest = 0; // 0 <= rest < rise
    std::int64_t rise = 1;
    std::int64_t stepX = 0;
    std::int64_t stepRest = 0; // 0 <= stepRest < rise
    int winding = 0;           // +1 for an edge going down, -1 for one going up

    // The first column at or right of the crossing.
    std::int64_t Column() const { return x + (rest > 0 ? 1 : 0); }

    void Step()
    {
        x += stepX;
        rest += stepRest;
        if (rest >= rise) {
            rest -= rise;
            ++x;
        }
    }
};

// a = q * d + r with 0 <= r < d, for d > 0.
void Divide(std::int64_t a, std::int64_t d, std::int64_t &q, std::int64_t &r)
{
    q = a / d;
    r = a % d;
    if (r < 0) {
        r += d;
        --q;
    }
}

// The edge from a to b, ready at the row `from` (at or below its top); a level one has no rows.
Edge EdgeOf(const Point &a, const Point &b, std::int64_t from)
{
    Edge edge;
    const bool down = a.y < b.y;
    const Point &upper = down ? a : b;
    const Point &lower = down ? b : a;
    edge.top = upper.y;
    edge.bottom = lower.y;
    edge.winding = down ? 1 : -1;
    if (edge.top == edge.bottom)
        return edge;
    edge.rise = lower.y - upper.y;
    const std::int64_t run = lower.x - upper.x;
    Divide(run, edge.rise, edge.stepX, edge.stepRest);
    const std::int64_t t = std::max(from, edge.top) - edge.top;
    if (t == 0 || std::llabs(run) <= std::numeric_limits<std::int64_t>::max() / t) {
        Divide(t * run, edge.rise, edge.x, edge.rest);
        edge.x += upper.x;
    } else { // an edge billions of pixels long both ways, entering the bitmap far down
        const double crossing = static_cast<double>(t) * static_cast<double>(run) / static_cast<double>(edge.rise);
        edge.x = upper.x + static_cast<std::int64_t>(std::floor(std::clamp(crossing, -1e18, 1e18)));
    }
    return edge;
}

struct Crossing {
    std::int64_t x; // the first column at or right of it
    int winding;    // +1 for an edge going down, -1 for one going up
};

// Scan conversion: on each row, the edges' crossings left to right with a running winding number;
// the pixels from a crossing where it leaves zero to the one where it returns are inside.
void FillPolygon(const Bitmap &bitmap, std::span<const Point> points, std::uint32_t pixel)
{
    if (points.size() < 3)
        return;
    const auto [highest, lowest] = std::minmax_element(points.begin(), points.end(),
                                                       [](const Point &a, const Point &b) { return a.y < b.y; });
    const std::int64_t first = std::max<std::int64_t>(highest->y, 0);
    const std::int64_t last = std::min<std::int64_t>(lowest->y, bitmap.height);
    if (first >= last)
        return;
    // A band's four corners, the roof's: no allocation for the few edges of small polygons.
    constexpr std::size_t few = 8;
    Edge fewEdges[few];
    Crossing fewCrossings[few];
    std::vector<Edge> manyEdges(points.size() > few ? points.size() : 0);
    std::vector<Crossing> many(manyEdges.size());
    Edge *const edges = manyEdges.empty() ? fewEdges : manyEdges.data();
    Crossing *const crossings = many.empty() ? fewCrossings : many.data();
    for (std::size_t i = 0; i < points.size(); ++i)
        edges[i] = EdgeOf(points[i], points[i + 1 == points.size() ? 0 : i + 1], first);
    for (std::int64_t y = first; y < last; ++y) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            Edge &edge = edges[i];
            if (edge.top <= y && y < edge.bottom) {
                crossings[count++] = {edge.Column(), edge.winding};
                edge.Step();
            }
        }
        // Left to right; crossings in the same column may come in any order, as what lies
        // between them is empty.
        if (many.empty()) {
            for (std::size_t i = 1; i < count; ++i)
                for (std::size_t j = i; j > 0 && crossings[j].x < crossings[j - 1].x; --j)
                    std::swap(crossings[j], crossings[j - 1]);
        } else {
            std::sort(many.begin(), many.begin() + static_cast<std::ptrdiff_t>(count),
                      [](const Crossing &a, const Crossing &b) { return a.x < b.x; });
        }
        int winding = 0;
        std::int64_t from = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (winding == 0)
                from = crossings[i].x;
            winding += crossings[i].winding;
            if (winding == 0)
                Span(bitmap, y, from, crossings[i].x, pixel);
        }
    }
}

// round(part * whole / steps), halves rounded up or down, for 0 <= part < steps and whole <= steps:
// the product then stays below 2^64 for any two int coordinates.
std::uint64_t Share(std::uint64_t part, std::uint64_t whole, std::uint64_t steps, bool halvesUp)
{
    const std::uint64_t product = part * whole;
    const std::uint64_t twice = 2 * (product % steps);
    return product / steps + (twice > steps || (halvesUp && twice == steps) ? 1 : 0);
}

// One pixel for each step along the longer axis, the other coordinate rounded to the nearest
// (halves to the lower coordinate, whichever way the line goes, as GDI's), the end point left
// out; only the steps that land inside the bitmap are walked, so a line thousands of millions of
// pixels long costs no more than the bitmap's size.
void ThinLine(const Bitmap &bitmap, Point from, Point to, std::uint32_t pixel)
{
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    const bool steep = std::llabs(dy) > std::llabs(dx);
    const std::int64_t major = steep ? from.y : from.x;
    const std::int64_t minor = steep ? from.x : from.y;
    const std::int64_t majorDelta = steep ? dy : dx;
    const std::int64_t minorDelta = steep ? dx : dy;
    const std::int64_t majorSize = steep ? bitmap.height : bitmap.width;
    const std::int64_t steps = std::llabs(majorDelta);
    const std::int64_t majorSign = majorDelta < 0 ? -1 : 1;
    const std::int64_t minorSign = minorDelta < 0 ? -1 : 1;

    const std::int64_t firstStep = std::max<std::int64_t>(majorSign > 0 ? -major : major - (majorSize - 1), 0);
    const std::int64_t lastStep = std::min<std::int64_t>(majorSign > 0 ? majorSize - 1 - major : major, steps - 1);
    for (std::int64_t step = firstStep; step <= lastStep; ++step) {
        const auto offset = static_cast<std::int64_t>(Share(static_cast<std::uint64_t>(step),
                                                            static_cast<std::uint64_t>(std::llabs(minorDelta)),
                                                            static_cast<std::uint64_t>(steps), minorSign < 0));
        const std::int64_t along = major + majorSign * step;
        const std::int64_t across = minor + minorSign * offset;
        if (steep)
            Plot(bitmap, across, along, pixel);
        else
            Plot(bitmap, along, across, pixel);
    }
}

// A quarter of the one-pixel ellipse whose half-axes are a and b, in half pixels from its centre
// (a box w pixels wide has a = w - 1): from the right end, (a, b % 2), up to the top, by whole
// pixels (steps of 2). Alois Zingl's rasterising of the ellipse (its error kept for the diagonal
// step, each axis stepped where that error says so), as GDI's midpoint ellipse draws it.
std::vector<Point> Quarter(std::int64_t a, std::int64_t b)
{
    const std::int64_t odd = b % 2;
    std::int64_t stepX = 4 * b * b * (1 - a);   // the error's change for a step in, growing
    std::int64_t stepY = 4 * a * a * (1 + odd); // and for a step up
    std::int64_t error = stepX + stepY + a * a * odd;
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(a + b) / 2 + 2);
    // In whole pixels from the box's corner: columns from a in to the middle, rows out from it.
    std::int64_t x = a;
    std::int64_t y = (b + 1) / 2;
    while (x >= (a + 1) / 2) {
        points.push_back({2 * x - a, 2 * y - b});
        const std::int64_t twice = 2 * error;
        if (twice >= stepX) {
            --x;
            stepX += 8 * b * b;
            error += stepX;
        }
        if (twice <= stepY) {
            ++y;
            stepY += 8 * a * a;
            error += stepY;
        }
    }
    return points;
}

// The largest box whose ellipse is traced exactly: its products stay within 64 bits.
constexpr std::int64_t tracedSize = 1 << 14;

// Columns left .. right-1 of row y: a part of a shape, in the bitmap or from a point.
struct Row {
    std::int64_t y;
    std::int64_t left;
    std::int64_t right; // just outside
};

// The ellipse of the box (left, top, width x height), traced: its one-pixel outline as a closed
// path, clockwise from the top, and its region, the outline and all between, row by row.
struct Traced {
    std::vector<Point> outline;
    std::vector<Row> rows;
};

Traced Trace(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
{
    const std::vector<Point> quarter = Quarter(width - 1, height - 1);
    const std::int64_t cx = 2 * left + width - 1; // the centre, in half pixels
    const std::int64_t cy = 2 * top + height - 1;
    Traced traced;
    traced.outline.reserve(4 * quarter.size());
    traced.rows.reserve(2 * quarter.size());
    const auto add = [&](std::int64_t x, std::int64_t y) {
        const Point p{(cx + x) / 2, (cy + y) / 2};
        if (traced.outline.empty() || traced.outline.back().x != p.x || traced.outline.back().y != p.y)
            traced.outline.push_back(p);
    };
    for (auto p = quarter.rbegin(); p != quarter.rend(); ++p)
        add(p->x, -p->y);
    for (auto p = quarter.begin(); p != quarter.end(); ++p)
        add(p->x, p->y);
    for (auto p = quarter.rbegin(); p != quarter.rend(); ++p)
        add(-p->x, p->y);
    for (auto p = quarter.begin(); p != quarter.end(); ++p)
        add(-p->x, -p->y);
    if (traced.outline.size() > 1 && traced.outline.front().x == traced.outline.back().x &&
        traced.outline.front().y == traced.outline.back().y)
        traced.outline.pop_back();
    // The widest point of each row of the quarter, mirrored.
    for (std::size_t i = 0; i < quarter.size(); ++i) {
        if (i > 0 && quarter[i - 1].y == quarter[i].y)
            continue;
        const std::int64_t reach = quarter[i].x;
        traced.rows.push_back({(cy - quarter[i].y) / 2, (cx - reach) / 2, (cx + reach) / 2 + 1});
        if (quarter[i].y != 0)
            traced.rows.push_back({(cy + quarter[i].y) / 2, (cx - reach) / 2, (cx + reach) / 2 + 1});
    }
    return traced;
}

// A wide pen's dot: the region of the ellipse inscribed in a box of its width, as row offsets
// from the point.
std::vector<Row> DotOf(int width)
{
    const std::int64_t corner = -(width / 2);
    return Trace(corner, corner, width, width).rows;
}

// The dots of the narrower pens, traced once: a stroke has one at each of its points.
constexpr int tracedDots = 16;

const std::vector<Row> &SmallDot(int width)
{
    static const auto dots = [] {
        std::array<std::vector<Row>, tracedDots> traced;
        for (int w = 2; w < tracedDots; ++w)
            traced[static_cast<std::size_t>(w)] = DotOf(w);
        return traced;
    }();
    return dots[static_cast<std::size_t>(width)];
}

// An oblique segment's band: the quadrilateral between the segment moved out either side by half
// the pen's width across it, each part rounded to whole pixels, filled by the polygon rule.
void FillOblique(const Bitmap &bitmap, const Point &from, const Point &to, int width, std::uint32_t pixel)
{
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    const double length = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const double wx = width * std::fabs(static_cast<double>(dy)) / length;
    const double wy = width * std::fabs(static_cast<double>(dx)) / length;
    // Each half rounded from the width across, not from a rounded one; the side to the right (x
    // growing) gets the larger halves, whichever way the segment goes: so GDI's pixels have it.
    const std::int64_t down = (dx > 0) == (dy > 0) ? -1 : 1; // y on the right side's perpendicular
    const Point right{Round((wx + 1) / 2), down * Round((wy + 1) / 2)};
    const Point left{-Round(wx / 2), -down * Round(wy / 2)};
    const Point corners[] = {{from.x + right.x, from.y + right.y},
                             {to.x + right.x, to.y + right.y},
                             {to.x + left.x, to.y + left.y},
                             {from.x + left.x, from.y + left.y}};
    FillPolygon(bitmap, corners, pixel);
}

void PaintShape(const Bitmap &bitmap, const std::vector<Row> &shape, const Point &at, std::uint32_t pixel)
{
    for (const Row &row : shape)
        Span(bitmap, at.y + row.y, at.x + row.left, at.x + row.right, pixel);
}

// The band of a step of one pixel each way, as an ellipse's outline takes at each diagonal, as
// row offsets from its start: drawn once for each narrower pen and direction.
const std::vector<Row> &DiagonalStep(int width, std::int64_t dx, std::int64_t dy)
{
    static const auto steps = [] {
        std::array<std::array<std::vector<Row>, 4>, tracedDots> traced;
        for (int w = 2; w < tracedDots; ++w)
            for (int direction = 0; direction < 4; ++direction) {
                const int side = 2 * w + 4; // the origin in the middle, room for the band all round
                std::vector<std::uint32_t> scratch(static_cast<std::size_t>(side * side), 0);
                const Bitmap sheet{scratch.data(), side, side, side};
                const Point origin{side / 2, side / 2};
                const Point end{origin.x + (direction & 1 ? 1 : -1), origin.y + (direction & 2 ? 1 : -1)};
                FillOblique(sheet, origin, end, w, 1);
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x)
                        if (scratch[static_cast<std::size_t>(y * side + x)] != 0 &&
                            (x == 0 || scratch[static_cast<std::size_t>(y * side + x - 1)] == 0)) {
                            int right = x;
                            while (right < side && scratch[static_cast<std::size_t>(y * side + right)] != 0)
                                ++right;
                            traced[static_cast<std::size_t>(w)][static_cast<std::size_t>(direction)].push_back(
                                {y - origin.y, x - origin.x, right - origin.x});
                        }
            }
        return traced;
    }();
    return steps[static_cast<std::size_t>(width)][static_cast<std::size_t>((dx > 0 ? 1 : 0) + (dy > 0 ? 2 : 0))];
}

// A pen too wide to trace its dot (no window shows one whole): the dot from the circle's
// equation, row by row within the bitmap, a pixel or so from where GDI would put it.
void PaintLargeDot(const Bitmap &bitmap, const Point &at, int width, std::uint32_t pixel)
{
    const std::int64_t top = at.y - width / 2, left = at.x - width / 2;
    const double radius = width / 2.0;
    const double cx = static_cast<double>(left) + (width - 1) / 2.0;
    const double cy = static_cast<double>(top) + (width - 1) / 2.0;
    for (std::int64_t y = std::max<std::int64_t>(top, 0); y < std::min<std::int64_t>(top + width, bitmap.height); ++y) {
        const double dy = static_cast<double>(y) - cy;
        const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        Span(bitmap, y, static_cast<std::int64_t>(std::round(cx - half)),
             static_cast<std::int64_t>(std::round(cx + half)) + 1, pixel);
    }
}

// A wide pen along one segment, its ends cut; the dots round them off. A level or upright one
// covers its pen's width across, half of it (rounded down) above or left of the path. An oblique
// one is the quadrilateral between the segment moved out either side by half the pen's width
// across it, each part rounded to whole pixels, filled by the polygon rule.
void Band(const Bitmap &bitmap, const Point &from, const Point &to, int width, std::uint32_t pixel)
{
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    const std::int64_t before = width / 2;
    if (dx == 0 && dy == 0)
        return;
    if (dy == 0) {
        FillBox(bitmap, std::min(from.x, to.x), from.y - before, std::max(from.x, to.x) + 1, from.y - before + width,
                pixel);
        return;
    }
    if (dx == 0) {
        FillBox(bitmap, from.x - before, std::min(from.y, to.y), from.x - before + width, std::max(from.y, to.y) + 1,
                pixel);
        return;
    }
    if (std::llabs(dx) == 1 && std::llabs(dy) == 1 && width < tracedDots) {
        PaintShape(bitmap, DiagonalStep(width, dx, dy), from, pixel);
        return;
    }
    FillOblique(bitmap, from, to, width, pixel);
}

// A stroke along the points, open or closed back to the first. A one-pixel pen draws thin
// lines, each of which leaves out its end point, where the next one starts; a wider one a band
// along each segment and a dot on each point, also where the path has no length.
void Stroke(const Bitmap &bitmap, std::span<const Point> points, bool closed, int penWidth, std::uint32_t pixel)
{
    if (points.empty())
        return;
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    const auto next = [&](std::size_t i) { return points[i + 1 == points.size() ? 0 : i + 1]; };
    if (penWidth <= 1) {
        for (std::size_t i = 0; i < segments; ++i)
            ThinLine(bitmap, points[i], next(i), pixel);
        return;
    }
    for (std::size_t i = 0; i < segments; ++i)
        Band(bitmap, points[i], next(i), penWidth, pixel);
    if (penWidth > tracedSize) {
        for (const Point &point : points)
            PaintLargeDot(bitmap, point, penWidth, pixel);
        return;
    }
    std::vector<Row> wide;
    const std::vector<Row> &dot = penWidth < tracedDots ? SmallDot(penWidth) : (wide = DotOf(penWidth));
    for (const Point &point : points)
        PaintShape(bitmap, dot, point, pixel);
}

// A box too large to trace (no window shows one whole): the ellipse's region in the brush and a
// ring of the pen's width at its edge, each row from the ellipse's equation; a pixel or so from
// where GDI would put it, within the box and the pen's reach.
void LargeEllipse(const Bitmap &bitmap, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                  int penWidth, std::uint32_t pen, std::uint32_t brush)
{
    const std::int64_t width = std::max(penWidth, 1);
    const double cx = static_cast<double>(x1 + x2 - 1) / 2, cy = static_cast<double>(y1 + y2 - 1) / 2;
    const double a = static_cast<double>(x2 - x1 - 1) / 2, b = static_cast<double>(y2 - y1 - 1) / 2;
    const double out = static_cast<double>(width - 1) / 2, in = static_cast<double>(width + 1) / 2;
    // The columns and rows a stroke of the box's edges reaches.
    const std::int64_t first = x1 - width / 2, last = x2 - 1 + (width - 1 - width / 2);
    const auto reach = [](double a, double b, double dy) {
        return b <= 0 || std::fabs(dy) > b ? -1.0 : a * std::sqrt(1 - (dy / b) * (dy / b));
    };
    const auto column = [&](double x) {
        return std::clamp(static_cast<std::int64_t>(std::round(std::clamp(x, -4e18, 4e18))), first, last);
    };
    for (std::int64_t y = std::max<std::int64_t>(y1 - width / 2, 0);
         y < std::min<std::int64_t>(y2 + (width - 1 - width / 2), bitmap.height); ++y) {
        const double dy = static_cast<double>(y) - cy;
        const double outer = reach(a + out, b + out, dy);
        if (outer < 0)
            continue;
        const double inner = reach(a - in, b - in, dy);
        if (inner < 0) {
            Span(bitmap, y, column(cx - outer), column(cx + outer) + 1, pen);
            continue;
        }
        Span(bitmap, y, column(cx - outer), column(cx - inner), pen);
        Span(bitmap, y, column(cx - inner), column(cx + inner) + 1, brush);
        Span(bitmap, y, column(cx + inner) + 1, column(cx + outer) + 1, pen);
    }
}

// The pixels first .. last-1. Native compilers turn std::fill into vector stores; WebAssembly
// without its vector instructions stores a pixel at a time, where storing two at once halves a
// fill's time.
void FillRow(std::uint32_t *first, std::uint32_t *last, std::uint32_t pixel)
{
#ifdef __wasm__
    if (first == last)
        return;
    if (reinterpret_cast<std::uintptr_t>(first) % 8 != 0)
        *first++ = pixel;
    const std::uint64_t pair = std::uint64_t{pixel} << 32 | pixel;
    for (; last - first >= 2; first += 2)
        std::memcpy(first, &pair, sizeof pair);
    if (first != last)
        *first = pixel;
#else
    std::fill(first, last, pixel);
#endif
}

} // namespace

// Every pixel the raster draws is written here, clipped to the bitmap once for all the box's rows
// (a sweep's column is 600 rows of two pixels each).
void FillBox(const Bitmap &bitmap, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
             std::uint32_t pixel)
{
    // Within the bitmap the pointer's own arithmetic serves (32 bits in the browser's).
    const auto from = static_cast<std::ptrdiff_t>(std::max<std::int64_t>(left, 0));
    const auto to = static_cast<std::ptrdiff_t>(std::min<std::int64_t>(right, bitmap.width));
    const auto first = static_cast<std::ptrdiff_t>(std::max<std::int64_t>(top, 0));
    const auto last = static_cast<std::ptrdiff_t>(std::min<std::int64_t>(bottom, bitmap.height));
    if (from >= to)
        return;
    // The stores may alias the bitmap's fields, as far as the compiler knows: read once.
    std::uint32_t *const pixels = bitmap.pixels;
    const std::ptrdiff_t stride = bitmap.stride;
    for (std::ptrdiff_t y = first; y < last; ++y)
        FillRow(pixels + y * stride + from, pixels + y * stride + to, pixel);
}

void Rectangle(const Bitmap &bitmap, int x1, int y1, int x2, int y2, int penWidth, std::uint32_t pen,
               std::uint32_t brush)
{
    if (x1 >= x2 || y1 >= y2)
        return;
    // The outline covers the box's edge pixels whatever the pen.
    FillBox(bitmap, std::int64_t{x1} + 1, std::int64_t{y1} + 1, std::int64_t{x2} - 1, std::int64_t{y2} - 1, brush);
    const Point corners[] = {
        {x1, y1}, {std::int64_t{x2} - 1, y1}, {std::int64_t{x2} - 1, std::int64_t{y2} - 1}, {x1, std::int64_t{y2} - 1}};
    Stroke(bitmap, corners, true, penWidth, pen);
}

void Ellipse(const Bitmap &bitmap, int x1, int y1, int x2, int y2, int penWidth, std::uint32_t pen, std::uint32_t brush)
{
    if (x1 >= x2 || y1 >= y2)
        return;
    const std::int64_t width = std::int64_t{x2} - x1;
    const std::int64_t height = std::int64_t{y2} - y1;
    if (width <= 2 || height <= 2) { // too small to round: GDI draws the box
        Rectangle(bitmap, x1, y1, x2, y2, penWidth, pen, brush);
        return;
    }
    if (width > tracedSize || height > tracedSize) {
        LargeEllipse(bitmap, x1, y1, x2, y2, penWidth, pen, brush);
        return;
    }
    const Traced traced = Trace(x1, y1, width, height);
    for (const Row &row : traced.rows)
        Span(bitmap, row.y, row.left, row.right, brush);
    if (penWidth <= 1) {
        for (const Point &point : traced.outline)
            Plot(bitmap, point.x, point.y, pen);
        return;
    }
    Stroke(bitmap, traced.outline, true, penWidth, pen);
}

void Polygon(const Bitmap &bitmap, std::span<const TPoint> points, int penWidth, std::uint32_t pen, std::uint32_t brush)
{
    std::vector<Point> path(points.size());
    std::transform(points.begin(), points.end(), path.begin(), [](const TPoint &p) { return Point{p.x, p.y}; });
    FillPolygon(bitmap, path, brush);
    Stroke(bitmap, path, true, penWidth, pen);
}

void Line(const Bitmap &bitmap, TPoint from, TPoint to, int penWidth, std::uint32_t pen)
{
    const Point ends[] = {{from.x, from.y}, {to.x, to.y}};
    Stroke(bitmap, ends, false, penWidth, pen);
}

} // namespace raster
