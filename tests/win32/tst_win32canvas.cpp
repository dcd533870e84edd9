// The canvas's bitmap as GDI holds it: a 32-bit top-down DIB section, colours in GDI's order.

#include "toolkit/canvas.h"
#include "toolkit/win32/native.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <cstdint>

TEST_CASE("The bitmap is a 32-bit DIB section of the canvas's size")
{
    TCanvas canvas(600, 600);
    DIBSECTION section{};
    REQUIRE(GetObjectW(canvas.Native().bitmap.get(), sizeof section, &section) == sizeof section);
    CHECK(section.dsBm.bmBitsPixel == 32);
    CHECK(section.dsBm.bmWidth == 600);
    CHECK(section.dsBm.bmHeight == 600);
    CHECK(section.dsBmih.biCompression == BI_RGB);
    CHECK(section.dsBm.bmBits == canvas.Native().pixels);
}

// The first row in memory is the top one, and each pixel is bytes B, G, R, 0.
TEST_CASE("The bitmap's memory runs from the top, each pixel 0x00RRGGBB")
{
    TCanvas canvas(20, 10);
    canvas.Brush.Color = 0x0000FF; // red
    canvas.FillRect(Rect(0, 0, 1, 1));
    canvas.Brush.Color = 0xFF0000; // blue
    canvas.FillRect(Rect(19, 9, 20, 10));
    GdiFlush();
    const std::uint32_t *pixels = canvas.Native().pixels;
    CHECK(pixels[0] == 0x00FF0000u);
    CHECK(pixels[20 * 10 - 1] == 0x000000FFu);
    CHECK(pixels[1] == 0u);
    CHECK(canvas.Pixels(0, 0) == 0x0000FF);
    CHECK(canvas.Pixels(19, 9) == 0xFF0000);
}

// Drawing waits in GDI's batch until something flushes it; reading a pixel must see it.
TEST_CASE("Pixels sees what was drawn just before")
{
    TCanvas canvas(50, 50);
    canvas.Pen.Color = clWhite;
    for (int x = 0; x < 50; ++x) {
        CAPTURE(x);
        canvas.Line(x, 0, x, 50);
        CHECK(canvas.Pixels(x, 49) == clWhite);
    }
}

TEST_CASE("Pens of width 2 and 3 are geometric with round ends and joins; width 1 is cosmetic")
{
    struct Case {
        int width;
        DWORD style;
        DWORD penWidth;
    };
    const Case cases[] = {
        {1, PS_COSMETIC | PS_SOLID, 1},
        {2, PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 2},
        {3, PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 3},
    };
    for (const Case &c : cases) {
        const auto &[width, style, penWidth] = c;
        CAPTURE(c.width);
        TCanvas canvas(10, 10);
        canvas.Pen.Color = 0x123456;
        canvas.Pen.Width = width;
        canvas.Line(0, 0, 5, 5);
        EXTLOGPEN pen{};
        REQUIRE(GetObjectW(GetCurrentObject(canvas.Native().dc.get(), OBJ_PEN), sizeof pen, &pen) > 0);
        CHECK(pen.elpPenStyle == style);
        CHECK(pen.elpWidth == penWidth);
        CHECK(pen.elpColor == 0x123456u);
        CHECK(pen.elpBrushStyle == BS_SOLID);
    }
}

TEST_CASE("Polygons are filled by the winding rule")
{
    TCanvas canvas(10, 10);
    CHECK(GetPolyFillMode(canvas.Native().dc.get()) == WINDING);
}
