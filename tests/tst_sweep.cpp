/*
 * Steps the column sweep by hand and checks the bitmap's pixels, the shared drawing state and both
 * timers after chosen numbers of ticks. Each case gets a new window from the fixture, presses
 * Button2 to start the sweep, then calls the timer's tick directly, so no real time passes. The
 * last case instead runs the event loop until the timer switches itself off.
 */
#include "support/erroroutput.h"
#include "support/eventloop.h"
#include "support/timerservicespy.h"
#include "toolkit/canvas.h"
#include "unit1.h"

#include <doctest/doctest.h>

#include <chrono>
#include <memory>

namespace {

bool ColumnWhite(const TCanvas &canvas, int x)
{
    // Stops at the first pixel that isn't white; a canvas of height 0 would count as white.
    for (int y = 0; y < canvas.Height(); ++y)
        if (canvas.Pixels(x, y) != clWhite)
            return false;
    return true;
}

bool ColumnsWhite(const TCanvas &canvas, int from, int to)
{
    // Both ends are included, so 0 and 599 cover a 600-pixel width; a range with from above to
    // passes without looking at a pixel.
    for (int x = from; x <= to; ++x)
        if (!ColumnWhite(canvas, x))
            return false;
    return true;
}

// A fresh main window and drawing state; the failure reports are kept.
struct SweepFixture {
    SweepFixture()
    {
        RequireDerivedFormResource = true;
        // These variables live outside the window and would carry over from the case before, so
        // they are cleared before the form is built.
        X = Y = N = M = P = XZ = YZ = 0;
        form = std::make_unique<TForm1>(nullptr);
    }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            form->Timer2->Tick();
    }
    TCanvas &Canvas() { return *form->Image1->Canvas(); }

    // Declared before the form, so the capture is in place before the window is built and is
    // destroyed after it.
    ErrorOutputCapture errors;
    std::unique_ptr<TForm1> form;
};

} // namespace

TEST_CASE_FIXTURE(SweepFixture, "The press starts the timer from column 0")
{
    // Values other than 0, so the checks below prove the press resets them rather than the
    // fixture.
    XZ = 321;
    YZ = 9;
    form->Button2->Click();
    CHECK(form->Timer2->Enabled());
    CHECK(XZ == 0);
    CHECK(YZ == 0);
    CHECK(!form->Image1->HasBitmap()); // the press itself draws nothing
    CHECK(!form->Timer1->Enabled());
}

TEST_CASE_FIXTURE(SweepFixture, "A sweep on a new area creates it black and paints one-pixel columns")
{
    form->Button2->Click();
    Ticks(1);
    CHECK(ColumnWhite(Canvas(), 0));
    CHECK(Canvas().Pixels(1, 300) == clBlack);
    Ticks(9);
    CHECK(ColumnsWhite(Canvas(), 0, 9));
    CHECK(Canvas().Pixels(10, 0) == clBlack);
    CHECK(Canvas().Pixels(10, 599) == clBlack);
    CHECK(Canvas().Pen.Width == 1);
    CHECK(XZ == 10);
}

TEST_CASE_FIXTURE(SweepFixture, "Six hundred ticks whiten every column, then the sweep stops")
{
    form->Button2->Click();
    // 599 ticks whiten columns 0 to 598; the next one whitens 599 and stops the timer in the same
    // tick.
    Ticks(599);
    CHECK(form->Timer2->Enabled());
    CHECK(Canvas().Pixels(599, 0) == clBlack);
    Ticks(1);
    CHECK(!form->Timer2->Enabled());
    CHECK(XZ == 600);
    CHECK(ColumnsWhite(Canvas(), 0, 599));
    CHECK(Canvas().Pen.Color == clWhite);
    CHECK(XZ == 600); // stays there until the next press
}

TEST_CASE_FIXTURE(SweepFixture, "After a house the line is two pixels wide and every column ends white")
{
    form->Dom3(100, 100);
    form->Button2->Click();
    Ticks(150);
    CHECK(Canvas().Pen.Width == 2);
    CHECK(ColumnsWhite(Canvas(), 0, 149));
    // The 150th column's two-pixel stroke: the column itself and one beside it.
    const int nextWhite = ColumnWhite(Canvas(), 150) + ColumnWhite(Canvas(), 151);
    // Adding the two results counts white columns, so 0 or 1 passes whichever side the stroke
    // spills to.
    CHECK(nextWhite <= 1);
    CHECK(!ColumnWhite(Canvas(), 152));
    Ticks(450);
    CHECK(!form->Timer2->Enabled());
    CHECK(ColumnsWhite(Canvas(), 0, 599));
}

TEST_CASE_FIXTURE(SweepFixture, "A house drawn mid-sweep keeps only its part left of the line")
{
    form->Button2->Click();
    Ticks(200);
    // Columns 150 to 199 are already passed and keep the house; 200 to 274 are still to be
    // whitened.
    form->Dom1(150, 200); // walls 150 .. 274: the line stands at column 200
    CHECK(!ColumnWhite(Canvas(), 160));
    CHECK(!ColumnWhite(Canvas(), 260));
    Ticks(400);
    CHECK(!ColumnWhite(Canvas(), 160));
    CHECK(ColumnsWhite(Canvas(), 202, 599));
}

TEST_CASE_FIXTURE(SweepFixture, "Starting a house run stops the sweep where it is")
{
    form->Button2->Click();
    Ticks(100);
    form->Button1->Click();
    CHECK(!form->Timer2->Enabled());
    CHECK(XZ == 100);
    CHECK(ColumnsWhite(Canvas(), 0, 599)); // the run whitens everything at once
    CHECK(form->Timer1->Enabled());
}

TEST_CASE_FIXTURE(SweepFixture, "A second press restarts from column 0")
{
    TimerServiceSpy spy;
    form->Button2->Click();
    Ticks(300);
    form->Button2->Click();
    CHECK(XZ == 0);
    CHECK(spy.starts == 1); // a running sweep keeps its rhythm
    Ticks(600);
    CHECK(!form->Timer2->Enabled());
}

TEST_CASE_FIXTURE(SweepFixture, "A refused timer leaves the sweep state untouched")
{
    TimerServiceSpy refusing(false);
    // A successful press would write 0 here, so 600 surviving shows the refusal comes before the
    // reset.
    XZ = 600;
    YZ = 0;
    form->Button2->Click();
    CHECK(!form->Timer2->Enabled());
    CHECK(XZ == 600);
    CHECK(form->Notice() == "No timers available");
    CHECK(errors.Text() == "Button2: No timers available\n");
}

TEST_CASE_FIXTURE(SweepFixture, "A sweep goes on real timers")
{
    form->Dom2(300, 300);
    const auto start = std::chrono::steady_clock::now();
    form->Button2->Click();
    CHECK(RunEventLoopUntil([&] { return !form->Timer2->Enabled(); }, 20000));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    MESSAGE("a sweep of 600 ticks took " << took.count() << " ms");
    CHECK(XZ == 600);
    CHECK(ColumnsWhite(Canvas(), 0, 599));
}
