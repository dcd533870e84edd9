// The toolkit's rasteriser (raster.h), which draws the Linux and web builds' canvas, against GDI,
// which draws the Windows build's: every shape the program draws and a few hundred others, drawn
// both ways, must agree in every pixel.
//
// GDI here is Wine's: its wide oblique strokes, wide-pen ellipses and three-pixel joins are what
// these compare with; Windows itself may draw those otherwise.

#include "support/house.h"
#include "support/picture.h"
#include "support/printing.h"
#include "toolkit/canvas.h"
#include "toolkit/random.h"
#include "toolkit/raster.h"
#include "toolkit/win32/native.h"
#include "unit1.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A GDI canvas and a bitmap of the rasteriser's side by side, drawn with the same pen and brush.
// The rasteriser's pixels are the colours themselves.
class Sheet {
public:
    Sheet(int width, int height) : gdi_(width, height), pixels_(static_cast<std::size_t>(width) * height, clBlack) {}

    void Pen(TColor colour, int width)
    {
        gdi_.Pen.Color = colour;
        gdi_.Pen.Width = width;
    }
    void Brush(TColor colour) { gdi_.Brush.Color = colour; }

    void Rectangle(int x1, int y1, int x2, int y2)
    {
        gdi_.Rectangle(x1, y1, x2, y2);
        raster::Rectangle(Bitmap(), x1, y1, x2, y2, gdi_.Pen.Width, Colour(gdi_.Pen), Colour(gdi_.Brush));
    }
    void Ellipse(int x1, int y1, int x2, int y2)
    {
        gdi_.Ellipse(x1, y1, x2, y2);
        raster::Ellipse(Bitmap(), x1, y1, x2, y2, gdi_.Pen.Width, Colour(gdi_.Pen), Colour(gdi_.Brush));
    }
    void Polygon(std::span<const TPoint> points)
    {
        gdi_.Polygon(points);
        raster::Polygon(Bitmap(), points, gdi_.Pen.Width, Colour(gdi_.Pen), Colour(gdi_.Brush));
    }
    void Line(int x1, int y1, int x2, int y2)
    {
        gdi_.Line(x1, y1, x2, y2);
        raster::Line(Bitmap(), {x1, y1}, {x2, y2}, gdi_.Pen.Width, Colour(gdi_.Pen));
    }
    void FillRect(const TRect &rect)
    {
        gdi_.FillRect(rect);
        raster::FillBox(Bitmap(), rect.Left, rect.Top, rect.Right, rect.Bottom, Colour(gdi_.Brush));
    }

    // GDI's picture straight from the DIB section, whose pixels are 0x00RRGGBB.
    Picture Gdi() const
    {
        GdiFlush();
        Picture picture{gdi_.Width(), gdi_.Height(), {}};
        const std::uint32_t *dib = gdi_.Native().pixels;
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            const std::uint32_t p = dib[i];
            picture.pixels.push_back(static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16)));
        }
        return picture;
    }
    Picture Raster() const
    {
        Picture picture{gdi_.Width(), gdi_.Height(), {}};
        for (const std::uint32_t p : pixels_)
            picture.pixels.push_back(static_cast<TColor>(p));
        return picture;
    }

private:
    raster::Bitmap Bitmap() { return {pixels_.data(), gdi_.Width(), gdi_.Height(), gdi_.Width()}; }
    static std::uint32_t Colour(const TPen &pen) { return static_cast<std::uint32_t>(pen.Color); }
    static std::uint32_t Colour(const TBrush &brush) { return static_cast<std::uint32_t>(brush.Color); }

    TCanvas gdi_;
    std::vector<std::uint32_t> pixels_;
};

constexpr TColor background = 0x204060;
constexpr TColor penColour = 0x0000FF;
constexpr TColor brushColour = 0xFFFF00;

// A sheet in a colour neither pen nor brush has.
std::unique_ptr<Sheet> Blank(int width, int height)
{
    auto sheet = std::make_unique<Sheet>(width, height);
    sheet->Brush(background);
    sheet->FillRect(Rect(0, 0, width, height));
    sheet->Brush(brushColour);
    return sheet;
}

// One column of the sweep: a white line down the area, with the pen width the last house left.
void SweepColumn(Sheet &sheet, int x, int penWidth)
{
    sheet.Pen(clWhite, penWidth);
    sheet.Line(x, 0, x, 600);
}

// The positions a house may take (X 0 .. 474, Y 50 .. 474), its edges among them.
const TPoint positions[] = {{0, 50}, {474, 474}, {1, 51}, {237, 262}, {100, 50}, {0, 474}, {474, 50}, {33, 417}};

// A small generator of the test's own, the same sequence wherever it runs.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : state_(seed) {}
    int Below(int n)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }
    int Between(int low, int high) { return low + Below(high - low + 1); }

private:
    std::uint32_t state_;
};

} // namespace

TEST_CASE("Each primitive at the program's pen widths and sizes is GDI's to the pixel")
{
    struct Shape {
        const char *name;
        void (*draw)(Sheet &sheet);
    };
    const Shape shapes[] = {
        {"walls 125 x 125", [](Sheet &s) { s.Rectangle(20, 70, 145, 195); }},
        {"door 25 x 50", [](Sheet &s) { s.Rectangle(95, 145, 120, 195); }},
        {"box 1 x 1", [](Sheet &s) { s.Rectangle(30, 30, 31, 31); }},
        {"box 2 x 7", [](Sheet &s) { s.Rectangle(30, 30, 32, 37); }},
        {"window 25 x 25", [](Sheet &s) { s.Ellipse(45, 95, 70, 120); }},
        {"ellipse 24 x 25", [](Sheet &s) { s.Ellipse(45, 95, 69, 120); }},
        {"ellipse 40 x 13", [](Sheet &s) { s.Ellipse(10, 150, 50, 163); }},
        {"ellipse 7 x 30", [](Sheet &s) { s.Ellipse(150, 20, 157, 50); }},
        {"ellipse 2 x 9", [](Sheet &s) { s.Ellipse(150, 100, 152, 109); }},
        {"roof",
         [](Sheet &s) {
             const TPoint roof[] = {{20, 70}, {70, 20}, {95, 20}, {145, 70}};
             s.Polygon(roof);
         }},
        {"star",
         [](Sheet &s) {
             const TPoint star[] = {{100, 100}, {129, 190}, {52, 135}, {148, 135}, {71, 190}};
             s.Polygon(star);
         }},
        {"bar across", [](Sheet &s) { s.Line(45, 108, 70, 108); }},
        {"bar down", [](Sheet &s) { s.Line(57, 95, 57, 120); }},
        {"column", [](Sheet &s) { s.Line(180, 0, 180, 600); }},
        {"slope 45", [](Sheet &s) { s.Line(20, 70, 70, 20); }},
        {"shallow", [](Sheet &s) { s.Line(3, 140, 190, 117); }},
        {"steep", [](Sheet &s) { s.Line(160, 190, 141, 2); }},
        {"no length", [](Sheet &s) { s.Line(100, 100, 100, 100); }},
    };
    for (const int penWidth : {1, 2, 3})
        for (const Shape &shape : shapes) {
            CAPTURE(shape.name);
            CAPTURE(penWidth);
            const auto sheet = Blank(200, 200);
            sheet->Pen(penColour, penWidth);
            shape.draw(*sheet);
            CHECK(Changes(sheet->Gdi(), sheet->Raster()) == "");
        }
}

TEST_CASE("Every house kind anywhere, clipped at the edges, is GDI's to the pixel")
{
    for (const int windows : {1, 2, 3})
        for (const TPoint at : positions) {
            CAPTURE(windows);
            CAPTURE(at.x);
            CAPTURE(at.y);
            const auto sheet = Blank(600, 600);
            DrawHouse(*sheet, windows, at.x, at.y, 0x3366CC);
            CHECK(Changes(sheet->Gdi(), sheet->Raster()) == "");
        }
}

// DrawHouse's figures are the program's: its own TForm1 draws these houses with GDI.
TEST_CASE("The program's houses are the calls compared above")
{
    RequireDerivedFormResource = true;
    auto form = std::make_unique<TForm1>(nullptr);
    TCanvas *canvas = form->Image1->Canvas();
    for (const int windows : {1, 2, 3}) {
        CAPTURE(windows);
        canvas->Brush.Color = background;
        canvas->FillRect(Rect(0, 0, 600, 600));
        SetRandSeed(7);
        const TColor wall = Random(0x1000000);
        SetRandSeed(7);
        if (windows == 1)
            form->Dom1(237, 262);
        else if (windows == 2)
            form->Dom2(237, 262);
        else
            form->Dom3(237, 262);
        const auto sheet = Blank(600, 600);
        DrawHouse(*sheet, windows, 237, 262, wall);
        CHECK(Changes(Snapshot(*canvas), sheet->Gdi()) == "");
    }
}

TEST_CASE("Houses drawn over each other and swept are GDI's to the pixel")
{
    const auto sheet = Blank(600, 600);
    sheet->Brush(clWhite);
    sheet->FillRect(Rect(0, 0, 600, 600));
    Draws draws(20270104);
    for (int i = 0; i < 12; ++i)
        DrawHouse(*sheet, draws.Between(1, 3), draws.Below(475), draws.Below(425) + 50, draws.Below(0x1000000));
    CHECK(Changes(sheet->Gdi(), sheet->Raster()) == "");
    // A pen of one pixel (the sweep before any house) and two, as after one.
    for (int x = 0; x < 600; ++x)
        SweepColumn(*sheet, x, x < 300 ? 1 : 2);
    CHECK(Changes(sheet->Gdi(), sheet->Raster()) == "");
}

// Wine's elliptic region goes wrong for boxes 3 to 5 pixels wide and 8 or more tall, differently
// from one run to the next (rows of brush outside the box): the random ellipses are 6 pixels or
// more wide.
TEST_CASE("Random shapes of pen widths 1 to 3 are GDI's to the pixel")
{
    Draws draws(42);
    for (int i = 0; i < 400; ++i) {
        const int kind = draws.Below(4);
        const int penWidth = draws.Between(1, 3);
        CAPTURE(i);
        CAPTURE(kind);
        CAPTURE(penWidth);
        const auto sheet = Blank(120, 120);
        sheet->Pen(penColour, penWidth);
        // Corners from a little outside the sheet to a little past it: clipped edges too.
        const int x = draws.Between(-20, 110), y = draws.Between(-20, 110);
        switch (kind) {
        case 0:
            sheet->Rectangle(x, y, x + draws.Between(1, 60), y + draws.Between(1, 60));
            break;
        case 1:
            sheet->Ellipse(x, y, x + draws.Between(6, 70), y + draws.Between(1, 70));
            break;
        case 2: {
            std::vector<TPoint> points(static_cast<std::size_t>(draws.Between(3, 7)));
            for (TPoint &p : points)
                p = {draws.Between(-20, 140), draws.Between(-20, 140)};
            sheet->Polygon(points);
            break;
        }
        default:
            sheet->Line(x, y, draws.Between(-20, 140), draws.Between(-20, 140));
            break;
        }
        CHECK(Changes(sheet->Gdi(), sheet->Raster()) == "");
    }
}
