#include "support/eventloop.h"
#include "support/timerservicespy.h"
#include "toolkit/canvas.h"
#include "unit1.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace {

bool ColumnWhite(const TCanvas &canvas, int x)
{
    for (int y = 0; y < canvas.Height(); ++y)
        if (canvas.Pixels(x, y) != clWhite)
            return false;
    return true;
}

bool ColumnsWhite(const TCanvas &canvas, int from, int to)
{
    for (int x = from; x <= to; ++x)
        if (!ColumnWhite(canvas, x))
            return false;
    return true;
}

} // namespace

class TestSweep : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pressStartsTheTimerFromColumnZero();
    void sweepOnANewAreaCreatesItBlackAndPaintsOnePixelColumns();
    void sixHundredTicksWhitenEveryColumnThenStop();
    void afterAHouseTheLineIsTwoPixelsWideAndEveryColumnEndsWhite();
    void houseDrawnMidSweepKeepsOnlyItsPartLeftOfTheLine();
    void houseRunStartStopsTheSweepWhereItIs();
    void secondPressRestartsFromColumnZero();
    void refusedTimerLeavesTheSweepStateUntouched();
    void sweepRunsOnRealTimers();

private:
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            form_->Timer2->Tick();
    }
    TCanvas &Canvas() { return *form_->Image1->Canvas(); }

    std::unique_ptr<TForm1> form_;
};

void TestSweep::init()
{
    RequireDerivedFormResource = true;
    X = Y = N = M = P = XZ = YZ = 0;
    form_ = std::make_unique<TForm1>(nullptr);
}

void TestSweep::cleanup()
{
    form_.reset();
}

void TestSweep::pressStartsTheTimerFromColumnZero()
{
    XZ = 321;
    YZ = 9;
    form_->Button2->Click();
    QVERIFY(form_->Timer2->Enabled());
    QCOMPARE(XZ, 0);
    QCOMPARE(YZ, 0);
    QVERIFY(!form_->Image1->HasBitmap()); // the press itself draws nothing
    QVERIFY(!form_->Timer1->Enabled());
}

void TestSweep::sweepOnANewAreaCreatesItBlackAndPaintsOnePixelColumns()
{
    form_->Button2->Click();
    Ticks(1);
    QVERIFY(ColumnWhite(Canvas(), 0));
    QCOMPARE(Canvas().Pixels(1, 300), clBlack);
    Ticks(9);
    QVERIFY(ColumnsWhite(Canvas(), 0, 9));
    QCOMPARE(Canvas().Pixels(10, 0), clBlack);
    QCOMPARE(Canvas().Pixels(10, 599), clBlack);
    QCOMPARE(Canvas().Pen.Width, 1);
    QCOMPARE(XZ, 10);
}

void TestSweep::sixHundredTicksWhitenEveryColumnThenStop()
{
    form_->Button2->Click();
    Ticks(599);
    QVERIFY(form_->Timer2->Enabled());
    QCOMPARE(Canvas().Pixels(599, 0), clBlack);
    Ticks(1);
    QVERIFY(!form_->Timer2->Enabled());
    QCOMPARE(XZ, 600);
    QVERIFY(ColumnsWhite(Canvas(), 0, 599));
    QCOMPARE(Canvas().Pen.Color, clWhite);
    QCOMPARE(XZ, 600); // stays there until the next press
}

void TestSweep::afterAHouseTheLineIsTwoPixelsWideAndEveryColumnEndsWhite()
{
    form_->Dom3(100, 100);
    form_->Button2->Click();
    Ticks(150);
    QCOMPARE(Canvas().Pen.Width, 2);
    QVERIFY(ColumnsWhite(Canvas(), 0, 149));
    // The 150th column's two-pixel stroke: the column itself and one beside it.
    const int nextWhite = ColumnWhite(Canvas(), 150) + ColumnWhite(Canvas(), 151);
    QVERIFY(nextWhite <= 1);
    QVERIFY(!ColumnWhite(Canvas(), 152));
    Ticks(450);
    QVERIFY(!form_->Timer2->Enabled());
    QVERIFY(ColumnsWhite(Canvas(), 0, 599));
}

void TestSweep::houseDrawnMidSweepKeepsOnlyItsPartLeftOfTheLine()
{
    form_->Button2->Click();
    Ticks(200);
    form_->Dom1(150, 200); // walls 150 .. 274: the line stands at column 200
    QVERIFY(!ColumnWhite(Canvas(), 160));
    QVERIFY(!ColumnWhite(Canvas(), 260));
    Ticks(400);
    QVERIFY(!ColumnWhite(Canvas(), 160));
    QVERIFY(ColumnsWhite(Canvas(), 202, 599));
}

void TestSweep::houseRunStartStopsTheSweepWhereItIs()
{
    form_->Button2->Click();
    Ticks(100);
    form_->Button1->Click();
    QVERIFY(!form_->Timer2->Enabled());
    QCOMPARE(XZ, 100);
    QVERIFY(ColumnsWhite(Canvas(), 0, 599)); // the run whitens everything at once
    QVERIFY(form_->Timer1->Enabled());
}

void TestSweep::secondPressRestartsFromColumnZero()
{
    TimerServiceSpy spy;
    form_->Button2->Click();
    Ticks(300);
    form_->Button2->Click();
    QCOMPARE(XZ, 0);
    QCOMPARE(spy.starts, 1); // a running sweep keeps its rhythm
    Ticks(600);
    QVERIFY(!form_->Timer2->Enabled());
}

void TestSweep::refusedTimerLeavesTheSweepStateUntouched()
{
    TimerServiceSpy refusing(false);
    QTest::ignoreMessage(QtWarningMsg, "Button2: No timers available");
    XZ = 600;
    YZ = 0;
    form_->Button2->Click();
    QVERIFY(!form_->Timer2->Enabled());
    QCOMPARE(XZ, 600);
    QCOMPARE(form_->Notice(), std::string("No timers available"));
}

void TestSweep::sweepRunsOnRealTimers()
{
    form_->Dom2(300, 300);
    QElapsedTimer clock;
    clock.start();
    form_->Button2->Click();
    QVERIFY(RunEventLoopUntil([&] { return !form_->Timer2->Enabled(); }, 20000));
    qInfo("a sweep of 600 ticks took %lld ms", static_cast<long long>(clock.elapsed()));
    QCOMPARE(XZ, 600);
    QVERIFY(ColumnsWhite(Canvas(), 0, 599));
}

QTEST_MAIN(TestSweep)
#include "tst_sweep.moc"
