// The toolkit's rasteriser, where it draws the canvas (Linux, web): promises that only a canvas
// drawn by the program itself can keep, beside being GDI's picture (tst_win32gdiraster, on Windows).

#include "support/picture.h"
#include "support/printing.h"
#include "toolkit/canvas.h"

#include <doctest/doctest.h>

#include <string_view>
#include <vector>

namespace {

constexpr TColor background = 0x204060;
constexpr TColor penColour = 0x0000FF;
constexpr TColor brushColour = 0xFFFF00;
constexpr int far = 2'000'000'000;

struct Shape {
    std::string_view name;
    void (*draw)(TCanvas &canvas);
};

// Odd and even sizes, thin and flat boxes, a crossing polygon, lines at many slopes, and boxes
// reaching far past the bitmap.
const Shape shapes[] = {
    {"Rectangle odd", [](TCanvas &c) { c.Rectangle(10, 12, 35, 31); }},
    {"Rectangle even", [](TCanvas &c) { c.Rectangle(9, 12, 35, 32); }},
    {"Rectangle one column", [](TCanvas &c) { c.Rectangle(20, 10, 21, 40); }},
    {"Rectangle one pixel", [](TCanvas &c) { c.Rectangle(20, 20, 21, 21); }},
    {"Rectangle reversed", [](TCanvas &c) { c.Rectangle(40, 40, 10, 10); }},
    {"Rectangle across", [](TCanvas &c) { c.Rectangle(-far, 20, far, 30); }},
    {"Ellipse odd", [](TCanvas &c) { c.Ellipse(10, 10, 35, 35); }},
    {"Ellipse even", [](TCanvas &c) { c.Ellipse(10, 10, 36, 30); }},
    {"Ellipse flat", [](TCanvas &c) { c.Ellipse(2, 20, 58, 23); }},
    {"Ellipse tall", [](TCanvas &c) { c.Ellipse(25, 1, 27, 59); }},
    {"Ellipse one pixel", [](TCanvas &c) { c.Ellipse(30, 30, 31, 31); }},
    {"Ellipse reaching far", [](TCanvas &c) { c.Ellipse(-far, 5, 40, 50); }},
    {"Polygon star",
     [](TCanvas &c) {
         const TPoint star[] = {{30, 2}, {47, 55}, {2, 21}, {58, 21}, {13, 55}};
         c.Polygon(star);
     }},
    {"Polygon roof",
     [](TCanvas &c) {
         const TPoint roof[] = {{5, 50}, {25, 10}, {37, 10}, {57, 50}};
         c.Polygon(roof);
     }},
    {"Polygon far corners",
     [](TCanvas &c) {
         const TPoint wedge[] = {{-far, -far}, {far, 30}, {10, far}};
         c.Polygon(wedge);
     }},
    {"Line shallow", [](TCanvas &c) { c.Line(3, 40, 57, 29); }},
    {"Line steep", [](TCanvas &c) { c.Line(50, 58, 41, 2); }},
    {"Line diagonal", [](TCanvas &c) { c.Line(5, 5, 45, 45); }},
    {"Line through", [](TCanvas &c) { c.Line(-far, -far + 7, far, far + 7); }},
    {"FillRect", [](TCanvas &c) { c.FillRect(Rect(-far, 40, 30, far)); }},
};

// A canvas in a colour that neither pen nor brush has, reporting what each operation changed.
struct Sheet {
    explicit Sheet(int penWidth)
    {
        canvas.Brush.Color = background;
        canvas.FillRect(Rect(0, 0, 60, 60));
        canvas.Pen.Color = penColour;
        canvas.Pen.Width = penWidth;
        canvas.Brush.Color = brushColour;
        canvas.OnChange = [this](const TRect &r) { reported.push_back(r); };
    }

    TCanvas canvas{60, 60};
    std::vector<TRect> reported;
};

int CountOf(const Picture &picture, TColor colour)
{
    int count = 0;
    for (TColor pixel : picture.pixels)
        count += pixel == colour;
    return count;
}

} // namespace

// A browser or QPainter would blend edges; the image shows these pixels as they are, and
// repaints only the reported rectangle.
TEST_CASE("Every pixel is the pen's, the brush's or untouched, and lies where the operation reports")
{
    // Pens of no width to one wider than any window, whose dots are not traced but reckoned.
    for (const int penWidth : {0, 1, 2, 3, 4, 7, 40, 1000000})
        for (const Shape &shape : shapes) {
            CAPTURE(shape.name);
            CAPTURE(penWidth);
            Sheet sheet(penWidth);
            const Picture before = Snapshot(sheet.canvas);
            shape.draw(sheet.canvas);
            const Picture after = Snapshot(sheet.canvas);
            const int others = static_cast<int>(after.pixels.size()) - CountOf(after, background) -
                               CountOf(after, penColour) - CountOf(after, brushColour);
            CHECK(others == 0);
            const TRect reported = sheet.reported.empty() ? TRect{} : sheet.reported.front();
            CAPTURE(reported);
            CHECK(ChangesOutside(before, after, reported) == "");
        }
}

TEST_CASE("A pen narrower than one pixel draws as a one-pixel pen")
{
    for (const Shape &shape : shapes) {
        CAPTURE(shape.name);
        Sheet none(0), one(1);
        shape.draw(none.canvas);
        shape.draw(one.canvas);
        CHECK(Changes(Snapshot(one.canvas), Snapshot(none.canvas)) == "");
    }
}

TEST_CASE("Coordinates far outside are clipped, not wrapped or dropped")
{
    for (const int penWidth : {1, 3}) {
        CAPTURE(penWidth);
        Sheet sheet(penWidth);
        sheet.canvas.Line(-far, -far, far, far);
        for (int i = 0; i < 60; ++i) {
            CAPTURE(i);
            CHECK(sheet.canvas.Pixels(i, i) == penColour);
        }

        Sheet level(penWidth);
        level.canvas.Line(-far, 30, far, 30);
        const int reach = penWidth / 2;
        for (int y = 0; y < 60; ++y) {
            CAPTURE(y);
            const bool inStroke = y >= 30 - reach && y <= 30 + reach;
            CHECK(level.canvas.Pixels(0, y) == (inStroke ? penColour : background));
            CHECK(level.canvas.Pixels(59, y) == (inStroke ? penColour : background));
        }

        // Outlines far away, the bitmap wholly inside.
        for (const Shape &inside : {Shape{"Rectangle", [](TCanvas &c) { c.Rectangle(-far, -far, far, far); }},
                                    Shape{"Ellipse", [](TCanvas &c) { c.Ellipse(-far, -far, far, far); }}}) {
            CAPTURE(inside.name);
            Sheet whole(penWidth);
            inside.draw(whole.canvas);
            CHECK(AllOf(Snapshot(whole.canvas), brushColour));
        }
    }
}

TEST_CASE("An ellipse's outline closes its inside in, however flat")
{
    const TRect boxes[] = {Rect(2, 28, 58, 31), Rect(2, 27, 58, 33),  Rect(28, 2, 31, 58),
                           Rect(5, 20, 56, 31), Rect(10, 10, 35, 35), Rect(3, 25, 57, 35)};
    for (const int penWidth : {1, 2, 3})
        for (const TRect &box : boxes) {
            CAPTURE(penWidth);
            CAPTURE(box);
            Sheet sheet(penWidth);
            sheet.canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
            const Picture picture = Snapshot(sheet.canvas);
            int leaks = 0;
            for (int y = 1; y < 59; ++y)
                for (int x = 1; x < 59; ++x)
                    if (picture.At(x, y) == brushColour)
                        for (const TPoint step : {TPoint{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                            leaks += picture.At(x + step.x, y + step.y) == background;
            CHECK(leaks == 0);
        }
}

// Round ends and joins: a wide line is the same drawn either way, and reaches its end points.
TEST_CASE("A wide line is the same either way and covers both its ends")
{
    const TRect lines[] = {Rect(10, 10, 10, 40), Rect(5, 30, 50, 30), Rect(7, 9, 51, 48),
                           Rect(12, 50, 47, 13), Rect(3, 20, 56, 33), Rect(30, 4, 37, 55)};
    for (const int penWidth : {2, 3, 4, 6})
        for (const TRect &line : lines) {
            CAPTURE(penWidth);
            CAPTURE(line);
            Sheet forth(penWidth), back(penWidth);
            forth.canvas.Line(line.Left, line.Top, line.Right, line.Bottom);
            back.canvas.Line(line.Right, line.Bottom, line.Left, line.Top);
            const Picture picture = Snapshot(forth.canvas);
            CHECK(Changes(picture, Snapshot(back.canvas)) == "");
            // Unlike a one-pixel line's, the end point is drawn.
            CHECK(picture.At(line.Left, line.Top) == penColour);
            CHECK(picture.At(line.Right, line.Bottom) == penColour);
        }
}

// A level or upright wide line covers exactly its width, centred as its round ends are (an even
// pen one pixel more to the left and above), along its whole length.
TEST_CASE("A level or upright wide line is its pen's width across, everywhere between its ends")
{
    for (const int penWidth : {2, 3, 4, 5, 7}) {
        CAPTURE(penWidth);
        const int before = penWidth / 2;         // pixels left of (above) the line's own
        const int after = penWidth - 1 - before; // and right of (below) it
        Sheet upright(penWidth), level(penWidth);
        upright.canvas.Line(30, 8, 30, 52);
        level.canvas.Line(8, 30, 52, 30);
        const Picture down = Snapshot(upright.canvas), across = Snapshot(level.canvas);
        for (int along = 8; along <= 52; ++along)
            for (int off = -before - 2; off <= after + 2; ++off) {
                CAPTURE(along);
                CAPTURE(off);
                const TColor expected = off >= -before && off <= after ? penColour : background;
                CHECK(down.At(30 + off, along) == expected);
                CHECK(across.At(along, 30 + off) == expected);
            }
    }
}
