/*
 * Checks the canvas by drawing on small bitmaps and reading back pixels on both sides of each
 * expected edge. Many checks expect clBlack where nothing was drawn, so they rest on the black
 * start that the first case pins. The later cases compare whole snapshots instead, to catch a
 * stray pixel anywhere, and the last one also ties the drawing to the rectangles passed to
 * OnChange.
 */
#include "support/picture.h"
#include "support/printing.h"
#include "toolkit/canvas.h"

#include <doctest/doctest.h>

#include <string_view>
#include <utility>
#include <vector>

namespace {

// A TColor keeps red in its low byte and blue in its high one.
constexpr TColor red = 0x0000FF;

} // namespace

TEST_CASE("A new canvas is black, with a black one-pixel pen and a white brush")
{
    TCanvas canvas(600, 600);
    CHECK(canvas.Width() == 600);
    CHECK(canvas.Height() == 600);
    for (const TPoint corner : {TPoint{0, 0}, {599, 0}, {0, 599}, {599, 599}, {300, 300}}) {
        CAPTURE(corner.x);
        CAPTURE(corner.y);
        CHECK(canvas.Pixels(corner.x, corner.y) == clBlack);
    }
    CHECK(canvas.Pen.Color == clBlack);
    CHECK(canvas.Pen.Width == 1);
    CHECK(canvas.Brush.Color == clWhite);
}

TEST_CASE("Colours pass through unchanged")
{
    TCanvas canvas(10, 10);
    // 0x123456 has three different bytes, so an exchange of red and blue would show, as 0x563412.
    // The named colours alone could hide a fault in a single channel's middle values.
    for (const TColor colour : {clMaroon, clAqua, red, TColor(0x123456), clWhite}) {
        CAPTURE(HexColour(colour));
        canvas.Brush.Color = colour;
        canvas.FillRect(Rect(0, 0, 10, 10));
        CHECK(canvas.Pixels(5, 5) == colour);
    }
}

TEST_CASE("Rectangle spans up to but not including the far corner")
{
    TCanvas canvas(40, 40);
    canvas.Pen.Color = red;
    canvas.Brush.Color = clAqua;
    // Covers columns 10 to 19 and rows 10 to 14, outline included: (19, 14) is the last pixel
    // drawn, while column 20 and row 15 stay black.
    canvas.Rectangle(10, 10, 20, 15);
    CHECK(canvas.Pixels(10, 10) == red);
    CHECK(canvas.Pixels(19, 14) == red);
    CHECK(canvas.Pixels(19, 12) == red);
    CHECK(canvas.Pixels(15, 12) == clAqua);
    CHECK(canvas.Pixels(20, 12) == clBlack);
    CHECK(canvas.Pixels(15, 15) == clBlack);
    CHECK(canvas.Pixels(9, 12) == clBlack);
}

TEST_CASE("FillRect has no outline")
{
    TCanvas canvas(40, 40);
    canvas.Pen.Color = red;
    // A red pen of width 3 would colour (10, 10) and spill over to (9, 9) if FillRect used the pen
    // at all.
    canvas.Pen.Width = 3;
    canvas.Brush.Color = clWhite;
    canvas.FillRect(Rect(10, 10, 20, 20));
    CHECK(canvas.Pixels(10, 10) == clWhite);
    CHECK(canvas.Pixels(19, 19) == clWhite);
    CHECK(canvas.Pixels(20, 19) == clBlack);
    CHECK(canvas.Pixels(19, 20) == clBlack);
    CHECK(canvas.Pixels(9, 9) == clBlack);
}

TEST_CASE("A one-pixel line leaves out its end point")
{
    TCanvas canvas(40, 40);
    canvas.Pen.Color = clWhite;
    canvas.Line(5, 5, 10, 5);
    CHECK(canvas.Pixels(5, 5) == clWhite);
    CHECK(canvas.Pixels(9, 5) == clWhite);
    CHECK(canvas.Pixels(10, 5) == clBlack);
    CHECK(canvas.Pixels(5, 4) == clBlack);
    CHECK(canvas.Pixels(5, 6) == clBlack);

    canvas.Line(20, 0, 20, 40); // down the whole height: the end lies below the bitmap
    for (int y = 0; y < 40; ++y) {
        CAPTURE(y);
        CHECK(canvas.Pixels(20, y) == clWhite);
    }
    CHECK(canvas.Pixels(19, 20) == clBlack);
    CHECK(canvas.Pixels(21, 20) == clBlack);

    // Five diagonal steps from (30, 10) end on (34, 14); the end point (35, 15) stays black.
    canvas.Line(30, 10, 35, 15);
    CHECK(canvas.Pixels(30, 10) == clWhite);
    CHECK(canvas.Pixels(34, 14) == clWhite);
    CHECK(canvas.Pixels(35, 15) == clBlack);
}

TEST_CASE("A wide pen is centred, with round ends")
{
    TCanvas canvas(40, 40);
    canvas.Pen.Color = clWhite;
    canvas.Pen.Width = 2;
    canvas.Line(20, 10, 20, 30);
    // Counted in row 20, far from the round ends at rows 10 and 30, so only the line's own width
    // enters.
    int widthAtMiddle = 0;
    for (int x = 0; x < 40; ++x)
        widthAtMiddle += canvas.Pixels(x, 20) == clWhite;
    CHECK(widthAtMiddle == 2);
    CHECK(canvas.Pixels(20, 20) == clWhite);
    // Two columns cannot be centred on column 20, so the second one may lie on either side.
    CHECK((canvas.Pixels(19, 20) == clWhite || canvas.Pixels(21, 20) == clWhite));
    // A round end reaches past the end point, unlike a one-pixel line.
    CHECK(canvas.Pixels(20, 30) == clWhite);

    // An odd width does centre on its row: 34, 35 and 36 are painted, 33 and 37 are not.
    canvas.Pen.Width = 3;
    canvas.Line(5, 35, 15, 35);
    CHECK(canvas.Pixels(10, 34) == clWhite);
    CHECK(canvas.Pixels(10, 35) == clWhite);
    CHECK(canvas.Pixels(10, 36) == clWhite);
    CHECK(canvas.Pixels(10, 33) == clBlack);
    CHECK(canvas.Pixels(10, 37) == clBlack);
}

TEST_CASE("Ellipse is inscribed in the box")
{
    TCanvas canvas(40, 40);
    canvas.Pen.Color = red;
    canvas.Brush.Color = clAqua;
    // The far corner is left out here too, so the box is 11 pixels wide and high, 10 to 20. The
    // odd size gives it a middle pixel, 15, where the outline touches each side.
    canvas.Ellipse(10, 10, 21, 21);
    CHECK(canvas.Pixels(10, 15) == red);
    CHECK(canvas.Pixels(20, 15) == red);
    CHECK(canvas.Pixels(15, 10) == red);
    CHECK(canvas.Pixels(15, 20) == red);
    CHECK(canvas.Pixels(15, 15) == clAqua);
    CHECK(canvas.Pixels(21, 15) == clBlack);
    CHECK(canvas.Pixels(9, 15) == clBlack);
    CHECK(canvas.Pixels(10, 10) == clBlack); // the box's corner lies outside the ellipse
}

TEST_CASE("Polygon fills by the non-zero winding rule and closes itself")
{
    // A five-pointed star drawn in one stroke: its centre is wound twice, which an
    // even-odd fill would leave empty.
    TCanvas canvas(100, 100);
    canvas.Pen.Color = red;
    canvas.Brush.Color = clAqua;
    const TPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    canvas.Polygon(star);
    // The centre tests the winding rule. (50, 20) lies in the top point, which is wound once and
    // would be filled under either rule.
    CHECK(canvas.Pixels(50, 50) == clAqua);
    CHECK(canvas.Pixels(50, 20) == clAqua);
    CHECK(canvas.Pixels(50, 0) == red);
    CHECK(canvas.Pixels(50, 95) == clBlack);

    // Closed from the last point back to the first.
    TCanvas open(40, 40);
    open.Pen.Color = red;
    // The missing side runs from (30, 30) back to (5, 5) along x = y, through (17, 17). The brush
    // is left white, so red there can only come from the pen closing the shape.
    const TPoint corner[] = {{5, 5}, {30, 5}, {30, 30}};
    open.Polygon(corner);
    CHECK(open.Pixels(17, 17) == red);
}

TEST_CASE("Drawing outside the bitmap is clipped")
{
    TCanvas canvas(50, 50);
    canvas.Brush.Color = clWhite;
    canvas.FillRect(Rect(0, 0, 949, 651));
    CHECK(canvas.Pixels(49, 49) == clWhite);

    canvas.Pen.Color = red;
    canvas.Pen.Width = 3;
    canvas.Brush.Color = clAqua;
    // Only the lower right part falls on the bitmap. Its right edge runs along column 9, the last
    // before 10, and the pen paints over the fill there.
    canvas.Rectangle(-10, -10, 10, 10);
    CHECK(canvas.Pixels(5, 5) == clAqua);
    CHECK(canvas.Pixels(9, 5) == red);
    // Shapes wholly outside must leave every pixel as it was, even at coordinates this far off, so
    // the whole picture is compared.
    const Picture before = Snapshot(canvas);
    canvas.Rectangle(-1000000, -1000000, -900000, -900000);
    canvas.Ellipse(1000000, 1000000, 1000100, 1000100);
    CHECK(Changes(before, Snapshot(canvas)) == "");
    CHECK(canvas.Width() == 50);
}

// The image repaints only what an operation reports: a pixel changed outside it would stay stale.
TEST_CASE("Each operation reports once what it changed")
{
    struct Operation {
        std::string_view name;
        void (*draw)(TCanvas &canvas);
    };
    const Operation operations[] = {
        {"Rectangle", [](TCanvas &c) { c.Rectangle(10, 10, 40, 40); }},
        {"Ellipse", [](TCanvas &c) { c.Ellipse(5, 20, 30, 45); }},
        {"Polygon",
         [](TCanvas &c) {
             const TPoint roof[] = {{10, 30}, {20, 5}, {30, 5}, {50, 30}};
             c.Polygon(roof);
         }},
        {"Line", [](TCanvas &c) { c.Line(10, 50, 50, 12); }},
        {"FillRect", [](TCanvas &c) { c.FillRect(Rect(-5, 50, 20, 70)); }},
    };
    // A wider pen paints past the shape's own coordinates, so the reported rectangle has to grow
    // with it. Both odd and even widths are tried, since an even one lies unevenly about its line.
    for (const int penWidth : {1, 2, 3})
        for (const Operation &operation : operations) {
            const auto &draw = operation.draw;
            CAPTURE(operation.name);
            CAPTURE(penWidth);
            TCanvas canvas(60, 60);
            std::vector<TRect> reported;
            // Set before the pen and brush, so a report caused by changing those would be counted
            // too and break the count of one.
            canvas.OnChange = [&](const TRect &r) { reported.push_back(r); };
            canvas.Pen.Color = red;
            canvas.Pen.Width = penWidth;
            canvas.Brush.Color = clAqua;
            const Picture before = Snapshot(canvas);
            draw(canvas);
            // Must stop the case on failure, because front() of an empty vector is undefined.
            REQUIRE(reported.size() == 1);
            const TRect r = reported.front();
            CAPTURE(r);
            // The FillRect entry reaches past the left and bottom edges, so its report has to be
            // clipped to the 60 x 60 bitmap.
            CHECK((r.Left >= 0 && r.Top >= 0 && r.Right <= 60 && r.Bottom <= 60));
            // Right and Bottom are exclusive in this comparison. A report larger than the change
            // passes; one that misses a changed pixel fails.
            CHECK(ChangesOutside(before, Snapshot(canvas), r) == "");
        }
}
