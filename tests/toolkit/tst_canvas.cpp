#include "toolkit/canvas.h"

#include <QImage>
#include <QTest>

#include <vector>

namespace {

constexpr TColor red = 0x0000FF;

// Every pixel that differs between two pictures lies inside the rectangle.
bool ChangesInside(const QImage &before, const QImage &after, const TRect &r)
{
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) && !(x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom))
                return false;
    return true;
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void startsBlackWithDefaults();
    void coloursAreRedInTheLowByte();
    void rectangleSpansUpToButNotIncludingTheFarCorner();
    void fillRectHasNoOutline();
    void onePixelLineLeavesOutItsEndPoint();
    void widePenIsCentredWithRoundEnds();
    void ellipseIsInscribedInTheBox();
    void polygonFillsByNonZeroWinding();
    void drawingOutsideIsClipped();
    void eachOperationReportsWhatItChanged_data();
    void eachOperationReportsWhatItChanged();
};

void TestCanvas::startsBlackWithDefaults()
{
    TCanvas canvas(600, 600);
    QCOMPARE(canvas.Width(), 600);
    QCOMPARE(canvas.Height(), 600);
    for (auto [x, y] : {std::pair{0, 0}, {599, 0}, {0, 599}, {599, 599}, {300, 300}})
        QCOMPARE(canvas.Pixels(x, y), clBlack);
    QCOMPARE(canvas.Pen.Color, clBlack);
    QCOMPARE(canvas.Pen.Width, 1);
    QCOMPARE(canvas.Brush.Color, clWhite);
}

void TestCanvas::coloursAreRedInTheLowByte()
{
    TCanvas canvas(10, 10);
    canvas.Brush.Color = clMaroon;
    canvas.FillRect(Rect(0, 0, 10, 10));
    QCOMPARE(canvas.Pixels(5, 5), clMaroon);
    QCOMPARE(qRed(canvas.Bitmap().pixel(5, 5)), 128);
    QCOMPARE(qBlue(canvas.Bitmap().pixel(5, 5)), 0);
}

void TestCanvas::rectangleSpansUpToButNotIncludingTheFarCorner()
{
    TCanvas canvas(40, 40);
    canvas.Pen.Color = red;
    canvas.Brush.Color = clAqua;
    canvas.Rectangle(10, 10, 20, 15);
    QCOMPARE(canvas.Pixels(10, 10), red);
    QCOMPARE(canvas.Pixels(19, 14), red);
    QCOMPARE(canvas.Pixels(19, 12), red);
    QCOMPARE(canvas.Pixels(15, 12), clAqua);
    QCOMPARE(canvas.Pixels(20, 12), clBlack);
    QCOMPARE(canvas.Pixels(15, 15), clBlack);
    QCOMPARE(canvas.Pixels(9, 12), clBlack);
}

void TestCanvas::fillRectHasNoOutline()
{
    TCanvas canvas(40, 40);
    canvas.Pen.Color = red;
    canvas.Pen.Width = 3;
    canvas.Brush.Color = clWhite;
    canvas.FillRect(Rect(10, 10, 20, 20));
    QCOMPARE(canvas.Pixels(10, 10), clWhite);
    QCOMPARE(canvas.Pixels(19, 19), clWhite);
    QCOMPARE(canvas.Pixels(20, 19), clBlack);
    QCOMPARE(canvas.Pixels(19, 20), clBlack);
    QCOMPARE(canvas.Pixels(9, 9), clBlack);
}

void TestCanvas::onePixelLineLeavesOutItsEndPoint()
{
    TCanvas canvas(40, 40);
    canvas.Pen.Color = clWhite;
    canvas.Line(5, 5, 10, 5);
    QCOMPARE(canvas.Pixels(5, 5), clWhite);
    QCOMPARE(canvas.Pixels(9, 5), clWhite);
    QCOMPARE(canvas.Pixels(10, 5), clBlack);
    QCOMPARE(canvas.Pixels(5, 4), clBlack);
    QCOMPARE(canvas.Pixels(5, 6), clBlack);

    canvas.Line(20, 0, 20, 40); // down the whole height: the end lies below the bitmap
    for (int y = 0; y < 40; ++y)
        QCOMPARE(canvas.Pixels(20, y), clWhite);
    QCOMPARE(canvas.Pixels(19, 20), clBlack);
    QCOMPARE(canvas.Pixels(21, 20), clBlack);

    canvas.Line(30, 10, 35, 15);
    QCOMPARE(canvas.Pixels(30, 10), clWhite);
    QCOMPARE(canvas.Pixels(34, 14), clWhite);
    QCOMPARE(canvas.Pixels(35, 15), clBlack);
}

void TestCanvas::widePenIsCentredWithRoundEnds()
{
    TCanvas canvas(40, 40);
    canvas.Pen.Color = clWhite;
    canvas.Pen.Width = 2;
    canvas.Line(20, 10, 20, 30);
    int widthAtMiddle = 0;
    for (int x = 0; x < 40; ++x)
        widthAtMiddle += canvas.Pixels(x, 20) == clWhite;
    QCOMPARE(widthAtMiddle, 2);
    QCOMPARE(canvas.Pixels(20, 20), clWhite);
    QVERIFY(canvas.Pixels(19, 20) == clWhite || canvas.Pixels(21, 20) == clWhite);
    // A round end reaches past the end point, unlike a one-pixel line.
    QCOMPARE(canvas.Pixels(20, 30), clWhite);

    canvas.Pen.Width = 3;
    canvas.Line(5, 35, 15, 35);
    QCOMPARE(canvas.Pixels(10, 34), clWhite);
    QCOMPARE(canvas.Pixels(10, 35), clWhite);
    QCOMPARE(canvas.Pixels(10, 36), clWhite);
    QCOMPARE(canvas.Pixels(10, 33), clBlack);
    QCOMPARE(canvas.Pixels(10, 37), clBlack);
}

void TestCanvas::ellipseIsInscribedInTheBox()
{
    TCanvas canvas(40, 40);
    canvas.Pen.Color = red;
    canvas.Brush.Color = clAqua;
    canvas.Ellipse(10, 10, 21, 21);
    QCOMPARE(canvas.Pixels(10, 15), red);
    QCOMPARE(canvas.Pixels(20, 15), red);
    QCOMPARE(canvas.Pixels(15, 10), red);
    QCOMPARE(canvas.Pixels(15, 20), red);
    QCOMPARE(canvas.Pixels(15, 15), clAqua);
    QCOMPARE(canvas.Pixels(21, 15), clBlack);
    QCOMPARE(canvas.Pixels(9, 15), clBlack);
    QCOMPARE(canvas.Pixels(10, 10), clBlack); // the box's corner lies outside the ellipse
}

void TestCanvas::polygonFillsByNonZeroWinding()
{
    // A five-pointed star drawn in one stroke: its centre is wound twice, which an
    // even-odd fill would leave empty.
    TCanvas canvas(100, 100);
    canvas.Pen.Color = red;
    canvas.Brush.Color = clAqua;
    const TPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    canvas.Polygon(star);
    QCOMPARE(canvas.Pixels(50, 50), clAqua);
    QCOMPARE(canvas.Pixels(50, 20), clAqua);
    QCOMPARE(canvas.Pixels(50, 0), red);
    QCOMPARE(canvas.Pixels(50, 95), clBlack);

    // Closed from the last point back to the first.
    TCanvas open(40, 40);
    open.Pen.Color = red;
    const TPoint corner[] = {{5, 5}, {30, 5}, {30, 30}};
    open.Polygon(corner);
    QCOMPARE(open.Pixels(17, 17), red);
}

void TestCanvas::drawingOutsideIsClipped()
{
    TCanvas canvas(50, 50);
    canvas.Brush.Color = clWhite;
    canvas.FillRect(Rect(0, 0, 949, 651));
    QCOMPARE(canvas.Pixels(49, 49), clWhite);

    canvas.Pen.Color = red;
    canvas.Pen.Width = 3;
    canvas.Brush.Color = clAqua;
    canvas.Rectangle(-10, -10, 10, 10);
    QCOMPARE(canvas.Pixels(5, 5), clAqua);
    QCOMPARE(canvas.Pixels(9, 5), red);
    canvas.Rectangle(-1000000, -1000000, -900000, -900000);
    canvas.Ellipse(1000000, 1000000, 1000100, 1000100);
    QCOMPARE(canvas.Width(), 50);
}

void TestCanvas::eachOperationReportsWhatItChanged_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("penWidth");
    for (int width : {1, 2, 3})
        for (int op = 0; op < 5; ++op)
            QTest::addRow("operation %d, pen %d", op, width) << op << width;
}

// The image repaints only what an operation reports: a pixel changed outside it would stay stale.
void TestCanvas::eachOperationReportsWhatItChanged()
{
    QFETCH(int, operation);
    QFETCH(int, penWidth);
    TCanvas canvas(60, 60);
    std::vector<TRect> reported;
    canvas.OnChange = [&](const TRect &r) { reported.push_back(r); };
    canvas.Pen.Color = red;
    canvas.Pen.Width = penWidth;
    canvas.Brush.Color = clAqua;
    const QImage before = canvas.Bitmap().copy();
    const TPoint roof[] = {{10, 30}, {20, 5}, {30, 5}, {50, 30}};
    switch (operation) {
    case 0: canvas.Rectangle(10, 10, 40, 40); break;
    case 1: canvas.Ellipse(5, 20, 30, 45); break;
    case 2: canvas.Polygon(roof); break;
    case 3: canvas.Line(10, 50, 50, 12); break;
    case 4: canvas.FillRect(Rect(-5, 50, 20, 70)); break;
    }
    QCOMPARE(reported.size(), std::size_t(1));
    const TRect r = reported.front();
    QVERIFY(r.Left >= 0 && r.Top >= 0 && r.Right <= 60 && r.Bottom <= 60);
    QVERIFY(ChangesInside(before, canvas.Bitmap(), r));
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
