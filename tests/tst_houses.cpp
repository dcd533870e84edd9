#include "toolkit/canvas.h"
#include "toolkit/random.h"
#include "unit1.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace {

enum class Kind { Dom1 = 1, Dom2, Dom3 };

constexpr std::uint32_t seed = 20261215;

// The wall colour a house draws when the generator starts from `seed`.
TColor ExpectedWallColour()
{
    SetRandSeed(seed);
    const TColor colour = Random(0x1000000);
    SetRandSeed(seed);
    return colour;
}

} // namespace

class TestHouses : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void drawsWallsRoofDoorAndWindows_data();
    void drawsWallsRoofDoorAndWindows();
    void windowsBarsSitAtTheirOwnOffsets();
    void wallColourIsTheOnlyRandomDraw();
    void leavesTheCanvasWithTheLastWindowsSettings_data();
    void leavesTheCanvasWithTheLastWindowsSettings();
    void houseAtTheTopEdgeHasItsRidgeOnRowZero();
    void houseAtTheFarCornerReachesTheLastColumnAndRow();
    void houseOutsideDrawsOnlyWhatFallsInside();
    void laterHouseCoversAnEarlierOneCompletely();

private:
    void Draw(Kind kind, int x, int y);
    TCanvas *Canvas() { return form_->Image1->Canvas(); }
    TColor At(int x, int y) { return Canvas()->Pixels(x, y); }

    std::unique_ptr<TForm1> form_;
};

void TestHouses::init()
{
    RequireDerivedFormResource = true;
    form_ = std::make_unique<TForm1>(nullptr);
    Canvas()->Brush.Color = clWhite;
    Canvas()->FillRect(Rect(0, 0, 600, 600));
}

void TestHouses::cleanup()
{
    form_.reset();
}

void TestHouses::Draw(Kind kind, int x, int y)
{
    switch (kind) {
    case Kind::Dom1: form_->Dom1(x, y); break;
    case Kind::Dom2: form_->Dom2(x, y); break;
    case Kind::Dom3: form_->Dom3(x, y); break;
    }
}

void TestHouses::drawsWallsRoofDoorAndWindows_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    for (Kind kind : {Kind::Dom1, Kind::Dom2, Kind::Dom3})
        for (auto [x, y] : {std::pair{100, 100}, {0, 50}, {474, 474}, {237, 300}})
            QTest::addRow("Dom%d at %d,%d", int(kind), x, y) << kind << x << y;
}

void TestHouses::drawsWallsRoofDoorAndWindows()
{
    QFETCH(Kind, kind);
    QFETCH(int, x);
    QFETCH(int, y);
    const TColor wall = ExpectedWallColour();
    Draw(kind, x, y);

    // Walls: fill, and the outline on all four sides.
    QCOMPARE(At(x + 60, y + 60), wall);
    QCOMPARE(At(x + 110, y + 100), wall);
    QCOMPARE(At(x, y + 60), clBlack);
    QCOMPARE(At(x + 124, y + 60), clBlack);
    QCOMPARE(At(x + 40, y + 124), clBlack);
    // Roof: a trapezoid in the wall colour, its ridge from x+50 to x+75, 50 pixels up.
    QCOMPARE(At(x + 62, y - 25), wall);
    QCOMPARE(At(x + 62, y - 50), clBlack);
    QCOMPARE(At(x + 10, y - 40), clWhite);
    QCOMPARE(At(x + 115, y - 40), clWhite);
    QCOMPARE(At(x + 62, y), clBlack); // the roof's closing edge over the walls' top
    // Door: maroon, standing on the walls' bottom outline.
    QCOMPARE(At(x + 87, y + 100), clMaroon);
    QCOMPARE(At(x + 87, y + 124), clMaroon);
    QCOMPARE(At(x + 75, y + 100), clMaroon);
    QCOMPARE(At(x + 73, y + 100), wall);

    // Windows: round aqua panes where the figure has them, bare wall elsewhere.
    const std::pair<int, int> places[] = {{x + 25, y + 25}, {x + 75, y + 25}, {x + 25, y + 75}};
    for (int i = 0; i < 3; ++i) {
        const auto [wx, wy] = places[i];
        const TColor expected = i < int(kind) ? clAqua : wall;
        QCOMPARE(At(wx + 6, wy + 6), expected);
        QCOMPARE(At(wx + 18, wy + 18), expected);
        QCOMPARE(At(wx + 1, wy + 1), wall); // outside the round pane
    }
}

void TestHouses::windowsBarsSitAtTheirOwnOffsets()
{
    form_->Dom1(100, 100);
    const int wx = 125, wy = 125;
    // The horizontal bar lies 13 below the top, the vertical 12 right of the left side.
    QCOMPARE(At(wx + 6, wy + 13), clBlack);
    QCOMPARE(At(wx + 6, wy + 11), clAqua);
    QCOMPARE(At(wx + 6, wy + 15), clAqua);
    QCOMPARE(At(wx + 12, wy + 6), clBlack);
    QCOMPARE(At(wx + 10, wy + 6), clAqua);
    QCOMPARE(At(wx + 14, wy + 6), clAqua);
    // The pane's outline, black, on the box's edges.
    QCOMPARE(At(wx, wy + 10), clBlack);
    QCOMPARE(At(wx + 24, wy + 10), clBlack);
    QCOMPARE(At(wx + 10, wy), clBlack);
    QCOMPARE(At(wx + 10, wy + 24), clBlack);
}

void TestHouses::wallColourIsTheOnlyRandomDraw()
{
    for (Kind kind : {Kind::Dom1, Kind::Dom2, Kind::Dom3}) {
        SetRandSeed(seed);
        Random(0x1000000);
        const int next = Random(1000);
        SetRandSeed(seed);
        Draw(kind, 200, 200);
        QCOMPARE(Random(1000), next);
    }
}

void TestHouses::leavesTheCanvasWithTheLastWindowsSettings_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("Dom1") << Kind::Dom1;
    QTest::newRow("Dom2") << Kind::Dom2;
    QTest::newRow("Dom3") << Kind::Dom3;
}

void TestHouses::leavesTheCanvasWithTheLastWindowsSettings()
{
    QFETCH(Kind, kind);
    Canvas()->Pen.Color = clWhite;
    Canvas()->Pen.Width = 1;
    Draw(kind, 300, 300);
    QCOMPARE(Canvas()->Pen.Width, 2);
    QCOMPARE(Canvas()->Pen.Color, clBlack);
    QCOMPARE(Canvas()->Brush.Color, clAqua);
}

void TestHouses::houseAtTheTopEdgeHasItsRidgeOnRowZero()
{
    const TColor wall = ExpectedWallColour();
    form_->Dom3(0, 50);
    QCOMPARE(At(62, 0), clBlack);
    QCOMPARE(At(62, 10), wall);
    QCOMPARE(At(0, 110), clBlack); // the left wall's outline on column 0
    QCOMPARE(At(130, 110), clWhite);
}

void TestHouses::houseAtTheFarCornerReachesTheLastColumnAndRow()
{
    const TColor wall = ExpectedWallColour();
    form_->Dom3(474, 474);
    QCOMPARE(At(598, 534), clBlack);
    QCOMPARE(At(599, 534), clBlack);
    QCOMPARE(At(500, 598), clBlack);
    QCOMPARE(At(500, 599), clBlack);
    QCOMPARE(At(596, 534), wall);
    QCOMPARE(At(470, 534), clWhite);
}

void TestHouses::houseOutsideDrawsOnlyWhatFallsInside()
{
    const TColor wall = ExpectedWallColour();
    form_->Dom1(-60, 500); // walls from -60 to 64 and from 500 down past the bottom
    QCOMPARE(At(10, 560), wall);
    QCOMPARE(At(70, 560), clWhite);
    QCOMPARE(At(5, 599), wall);

    const QImage before = Canvas()->Bitmap().copy();
    form_->Dom3(700, 700);
    form_->Dom3(-1000, -1000);
    form_->Dom2(200, 800);
    QCOMPARE(Canvas()->Bitmap(), before);
    QCOMPARE(Canvas()->Width(), 600);
}

void TestHouses::laterHouseCoversAnEarlierOneCompletely()
{
    SetRandSeed(seed);
    form_->Dom3(150, 200);
    form_->Dom1(150, 200);
    const QImage both = Canvas()->Bitmap().copy();

    Canvas()->Brush.Color = clWhite;
    Canvas()->FillRect(Rect(0, 0, 600, 600));
    SetRandSeed(seed);
    Random(0x1000000); // the first house's colour
    form_->Dom1(150, 200);
    QCOMPARE(Canvas()->Bitmap(), both);
}

QTEST_MAIN(TestHouses)
#include "tst_houses.moc"
