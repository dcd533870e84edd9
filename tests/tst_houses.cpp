#include "support/picture.h"
#include "toolkit/canvas.h"
#include "toolkit/random.h"
#include "unit1.h"

#include <doctest/doctest.h>

#include <memory>
#include <utility>

namespace {

constexpr std::uint32_t seed = 20261215;

// The wall colour a house draws when the generator starts from `seed`.
TColor ExpectedWallColour()
{
    SetRandSeed(seed);
    const TColor colour = Random(0x1000000);
    SetRandSeed(seed);
    return colour;
}

// A main window whose drawing area starts white.
struct HousesFixture {
    HousesFixture()
    {
        RequireDerivedFormResource = true;
        form = std::make_unique<TForm1>(nullptr);
        Canvas()->Brush.Color = clWhite;
        Canvas()->FillRect(Rect(0, 0, 600, 600));
    }

    TCanvas *Canvas() { return form->Image1->Canvas(); }
    TColor At(int x, int y) { return Canvas()->Pixels(x, y); }

    // The figure with this many windows.
    void Draw(int windows, int x, int y)
    {
        switch (windows) {
        case 1:
            form->Dom1(x, y);
            break;
        case 2:
            form->Dom2(x, y);
            break;
        case 3:
            form->Dom3(x, y);
            break;
        }
    }

    std::unique_ptr<TForm1> form;
};

} // namespace

TEST_CASE("Every figure draws walls, roof, door and its windows")
{
    for (const int windows : {1, 2, 3})
        for (const TPoint position : {TPoint{100, 100}, {0, 50}, {474, 474}, {237, 300}}) {
            const auto [x, y] = position;
            CAPTURE(windows);
            CAPTURE(position.x);
            CAPTURE(position.y);
            HousesFixture house;
            const TColor wall = ExpectedWallColour();
            house.Draw(windows, x, y);

            // Walls: fill, and the outline on all four sides.
            CHECK(house.At(x + 60, y + 60) == wall);
            CHECK(house.At(x + 110, y + 100) == wall);
            CHECK(house.At(x, y + 60) == clBlack);
            CHECK(house.At(x + 124, y + 60) == clBlack);
            CHECK(house.At(x + 40, y + 124) == clBlack);
            // Roof: a trapezoid in the wall colour, its ridge from x+50 to x+75, 50 pixels up.
            CHECK(house.At(x + 62, y - 25) == wall);
            CHECK(house.At(x + 62, y - 50) == clBlack);
            CHECK(house.At(x + 10, y - 40) == clWhite);
            CHECK(house.At(x + 115, y - 40) == clWhite);
            CHECK(house.At(x + 62, y) == clBlack); // the roof's closing edge over the walls' top
            // Door: maroon, standing on the walls' bottom outline.
            CHECK(house.At(x + 87, y + 100) == clMaroon);
            CHECK(house.At(x + 87, y + 124) == clMaroon);
            CHECK(house.At(x + 75, y + 100) == clMaroon);
            CHECK(house.At(x + 73, y + 100) == wall);

            // Windows: round aqua panes where the figure has them, bare wall elsewhere.
            const std::pair<int, int> places[] = {{x + 25, y + 25}, {x + 75, y + 25}, {x + 25, y + 75}};
            for (int i = 0; i < 3; ++i) {
                CAPTURE(i);
                const auto [wx, wy] = places[i];
                const TColor expected = i < windows ? clAqua : wall;
                CHECK(house.At(wx + 6, wy + 6) == expected);
                CHECK(house.At(wx + 18, wy + 18) == expected);
                CHECK(house.At(wx + 1, wy + 1) == wall); // outside the round pane
            }
        }
}

TEST_CASE_FIXTURE(HousesFixture, "A window's bars sit at their own offsets")
{
    form->Dom1(100, 100);
    const int wx = 125, wy = 125;
    // The horizontal bar lies 13 below the top, the vertical 12 right of the left side.
    CHECK(At(wx + 6, wy + 13) == clBlack);
    CHECK(At(wx + 6, wy + 11) == clAqua);
    CHECK(At(wx + 6, wy + 15) == clAqua);
    CHECK(At(wx + 12, wy + 6) == clBlack);
    CHECK(At(wx + 10, wy + 6) == clAqua);
    CHECK(At(wx + 14, wy + 6) == clAqua);
    // The pane's outline, black, on the box's edges.
    CHECK(At(wx, wy + 10) == clBlack);
    CHECK(At(wx + 24, wy + 10) == clBlack);
    CHECK(At(wx + 10, wy) == clBlack);
    CHECK(At(wx + 10, wy + 24) == clBlack);
}

TEST_CASE_FIXTURE(HousesFixture, "The wall colour is a figure's only random draw")
{
    for (const int windows : {1, 2, 3}) {
        CAPTURE(windows);
        SetRandSeed(seed);
        Random(0x1000000);
        const int next = Random(1000);
        SetRandSeed(seed);
        Draw(windows, 200, 200);
        CHECK(Random(1000) == next);
    }
}

TEST_CASE_FIXTURE(HousesFixture, "A figure leaves the canvas with its last window's settings")
{
    for (const int windows : {1, 2, 3}) {
        CAPTURE(windows);
        Canvas()->Pen.Color = clWhite;
        Canvas()->Pen.Width = 1;
        Canvas()->Brush.Color = clWhite;
        Draw(windows, 300, 300);
        CHECK(Canvas()->Pen.Width == 2);
        CHECK(Canvas()->Pen.Color == clBlack);
        CHECK(Canvas()->Brush.Color == clAqua);
    }
}

TEST_CASE_FIXTURE(HousesFixture, "A house at the top edge has its ridge on row 0")
{
    const TColor wall = ExpectedWallColour();
    form->Dom3(0, 50);
    CHECK(At(62, 0) == clBlack);
    CHECK(At(62, 10) == wall);
    CHECK(At(0, 110) == clBlack); // the left wall's outline on column 0
    CHECK(At(130, 110) == clWhite);
}

TEST_CASE_FIXTURE(HousesFixture, "A house at the far corner reaches the last column and row")
{
    const TColor wall = ExpectedWallColour();
    form->Dom3(474, 474);
    CHECK(At(598, 534) == clBlack);
    CHECK(At(599, 534) == clBlack);
    CHECK(At(500, 598) == clBlack);
    CHECK(At(500, 599) == clBlack);
    CHECK(At(596, 534) == wall);
    CHECK(At(470, 534) == clWhite);
}

TEST_CASE_FIXTURE(HousesFixture, "A house outside draws only what falls inside")
{
    const TColor wall = ExpectedWallColour();
    form->Dom1(-60, 500); // walls from -60 to 64 and from 500 down past the bottom
    CHECK(At(10, 560) == wall);
    CHECK(At(70, 560) == clWhite);
    CHECK(At(5, 599) == wall);

    const Picture before = Snapshot(*Canvas());
    form->Dom3(700, 700);
    form->Dom3(-1000, -1000);
    form->Dom2(200, 800);
    CHECK(Changes(before, Snapshot(*Canvas())) == "");
    CHECK(Canvas()->Width() == 600);
}

TEST_CASE_FIXTURE(HousesFixture, "A later house covers an earlier one completely")
{
    SetRandSeed(seed);
    form->Dom3(150, 200);
    form->Dom1(150, 200);
    const Picture both = Snapshot(*Canvas());

    Canvas()->Brush.Color = clWhite;
    Canvas()->FillRect(Rect(0, 0, 600, 600));
    SetRandSeed(seed);
    Random(0x1000000); // the first house's colour
    form->Dom1(150, 200);
    CHECK(Changes(both, Snapshot(*Canvas())) == "");
}
