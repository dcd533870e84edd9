/*
 * Plays whole runs through the controls of TForm1: Button1 starts a run, Edit1 holds the number of
 * houses, Edit2 the kind of house, and each tick of Timer1 draws one. The cases call the ticks
 * directly and compare snapshots of the canvas, so they do not wait for time to pass; only the
 * last one uses real timers. Expected positions and colours come from making the same random draws
 * beforehand, which ties the cases to the order in which a tick draws its numbers.
 */
#include "support/erroroutput.h"
#include "support/eventloop.h"
#include "support/picture.h"
#include "support/timerservicespy.h"
#include "toolkit/canvas.h"
#include "toolkit/random.h"
#include "unit1.h"

#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::uint32_t seed = 777;

struct Draws {
    int x;
    int y;
    TColor wall;
};

// The position and colour the next tick takes when the generator starts from `seed`.
Draws NextDraws()
{
    SetRandSeed(seed);
    // Braces evaluate their values from left to right, so the draws happen in the order x, y,
    // wall, as in the tick. The second one gives 0 .. 424 and becomes 50 .. 474, which leaves room
    // for a roof 50 pixels high.
    Draws d{Random(475), Random(425) + 50, Random(0x1000000)};
    // Puts the generator back to the start, so that the tick repeats these three draws instead of
    // going on with the fourth.
    SetRandSeed(seed);
    return d;
}

// A fresh main window and run state; the failure reports are kept.
struct RunFixture {
    RunFixture()
    {
        RequireDerivedFormResource = true;
        // These variables live outside the form and keep what the previous case left in them.
        X = Y = N = M = P = 0;
        form = std::make_unique<TForm1>(nullptr);
    }

    void Fields(const std::string &houses, const std::string &windows)
    {
        form->Edit1->SetText(houses);
        form->Edit2->SetText(windows);
    }
    // Runs the handler at once, whether or not the timer is enabled, so the cases must check
    // Enabled() themselves.
    void Tick() { form->Timer1->Tick(); }
    Picture Drawn() { return Snapshot(*form->Image1->Canvas()); }

    // Declared before form, so it is there before the window is built and outlasts it.
    ErrorOutputCapture errors;
    std::unique_ptr<TForm1> form;
};

} // namespace

TEST_CASE_FIXTURE(RunFixture, "The start whitens the area and starts the timer")
{
    // A leftover value, so that the check for 0 below shows the press resetting it.
    P = 5;
    form->Button1->Click();
    CHECK(AllOf(Drawn(), clWhite));
    CHECK(form->Timer1->Enabled());
    CHECK(P == 0);
    CHECK(form->Image1->Canvas()->Pen.Width == 1); // the pen is not touched
}

TEST_CASE_FIXTURE(RunFixture, "The start whitens the whole area in a small window")
{
    // The window becomes smaller than the drawing area, which must still be whitened beyond the
    // visible part.
    form->SetBounds(0, 0, 300, 200);
    form->Button1->Click();
    CHECK(AllOf(Drawn(), clWhite));
}

TEST_CASE_FIXTURE(RunFixture, "The start stops a sweep")
{
    form->Timer2->SetEnabled(true);
    form->Button1->Click();
    CHECK(!form->Timer2->Enabled());
}

TEST_CASE_FIXTURE(RunFixture, "A run of three draws three houses, then stops")
{
    Fields("3", "2");
    form->Button1->Click();
    for (int tick = 1; tick <= 3; ++tick) {
        CAPTURE(tick);
        // Checked before each tick and again after the loop: the timer has to stop within the
        // third tick, not in a fourth one that draws nothing.
        CHECK(form->Timer1->Enabled());
        const Picture before = Drawn();
        Tick();
        // Changes gives an empty text for equal pictures, so anything else means that the tick
        // drew.
        CHECK(Changes(before, Drawn()) != "");
        CHECK(P == tick);
    }
    CHECK(!form->Timer1->Enabled());
    CHECK(N == 3);
    CHECK(M == 2);
}

TEST_CASE_FIXTURE(RunFixture, "A tick draws at the drawn position in the drawn colour")
{
    Fields("1", "3");
    form->Button1->Click();
    // Has to stand directly before the tick: any other use of Random in between would shift the
    // draws.
    const Draws d = NextDraws();
    Tick();
    CHECK(X == d.x);
    CHECK(Y == d.y);
    CHECK((X >= 0 && X <= 474 && Y >= 50 && Y <= 474));
    // This point lies on bare wall in all three figures, clear of the door and windows.
    CHECK(form->Image1->Canvas()->Pixels(X + 110, Y + 100) == d.wall);
    CHECK(form->Image1->Canvas()->Pixels(X + 31, Y + 81) == clAqua); // third window: Dom3
}

TEST_CASE_FIXTURE(RunFixture, "The fields are read again at every tick")
{
    Fields("3", "1");
    form->Button1->Click();
    Tick();
    CHECK(M == 1);
    const Draws d = NextDraws();
    form->Edit2->SetText("2");
    Tick();
    CHECK(M == 2);
    CHECK(form->Image1->Canvas()->Pixels(d.x + 81, d.y + 31) == clAqua); // second window: Dom2
    // The place of the third window still shows wall, so the figure is Dom2 and not Dom3.
    CHECK(form->Image1->Canvas()->Pixels(d.x + 31, d.y + 81) == d.wall);
}

TEST_CASE("A kind outside 1 .. 3 draws nothing, but the ticks count")
{
    for (const std::string kind : {"0", "4", "-1"}) {
        CAPTURE(kind);
        // Built inside the loop to give each kind a new window and zeroed variables; a fixture on
        // the case would be shared by all three.
        RunFixture run;
        run.Fields("2", kind);
        run.form->Button1->Click();
        const Picture white = run.Drawn();
        run.Tick();
        run.Tick();
        CHECK(Changes(white, run.Drawn()) == "");
        CHECK(P == 2);
        CHECK(!run.form->Timer1->Enabled());
    }
}

// Without the bound a run with a count of 0, or one lowered below the houses drawn,
// would go on drawing for ever.
TEST_CASE("A count at or below the ticks done ends the run")
{
    struct Case {
        std::string_view name;
        int ticksBefore;
        const char *newCount;
    };
    // In the last row three houses of five are drawn when the count drops to 1. The fourth tick
    // then draws nothing, stops the timer and leaves P at 4.
    const Case cases[] = {
        {"zero at the start", 0, "0"},
        {"negative at the start", 0, "-3"},
        {"lowered to the houses drawn", 2, "2"},
        {"lowered below the houses drawn", 3, "1"},
    };
    for (const Case &c : cases) {
        const auto &[name, ticksBefore, newCount] = c;
        CAPTURE(c.name);
        RunFixture run;
        run.Fields("5", "1");
        run.form->Button1->Click();
        for (int i = 0; i < ticksBefore; ++i)
            run.Tick();
        run.form->Edit1->SetText(newCount);
        const Picture before = run.Drawn();
        run.Tick();
        CHECK(Changes(before, run.Drawn()) == "");
        CHECK(!run.form->Timer1->Enabled());
        // The tick that ends the run is counted too, although it draws no house.
        CHECK(P == ticksBefore + 1);
    }
}

TEST_CASE_FIXTURE(RunFixture, "A raised count lengthens the run")
{
    Fields("2", "1");
    form->Button1->Click();
    Tick();
    // One of two houses is drawn when the count becomes 4, so the second and third ticks must
    // leave the timer running and the fourth stops it.
    form->Edit1->SetText("4");
    Tick();
    Tick();
    CHECK(form->Timer1->Enabled());
    Tick();
    CHECK(!form->Timer1->Enabled());
    CHECK(P == 4);
}

TEST_CASE("A text that is no integer makes the run wait")
{
    struct Case {
        std::string_view name;
        const char *houses;
        const char *windows;
        std::string message;
    };
    const Case cases[] = {
        {"both empty", "", "", "\"\" is an invalid integer"},
        {"letters in houses", "abc", "1", "\"abc\" is an invalid integer"},
        {"trailing blank", "3 ", "1", "\"3 \" is an invalid integer"},
        {"decimal point in windows", "3", "3.0", "\"3.0\" is an invalid integer"},
    };
    for (const Case &c : cases) {
        const auto &[name, houses, windows, message] = c;
        CAPTURE(c.name);
        RunFixture run;
        run.Fields(houses, windows);
        run.form->Button1->Click();
        const Picture white = run.Drawn();
        // Also seeds the generator for the tick below, whose position can be foretold although its
        // conversion fails.
        const Draws d = NextDraws();
        run.Tick();
        CHECK(X == d.x); // the position is drawn before the fields are read
        CHECK(Y == d.y);
        run.Tick();
        CHECK(Changes(white, run.Drawn()) == "");
        // A failed tick is not counted, so the run loses no house while it waits for a usable
        // text.
        CHECK(P == 0);
        CHECK(run.form->Timer1->Enabled());
        CHECK(run.form->Notice() == message);
        CHECK(run.errors.Text() == "Timer1: " + message + "\n"); // once, not at every tick

        // The count is now 1 and the kind 2, so the next tick draws one house, ends the run and,
        // by completing, clears the notice.
        run.Fields(" 1", "+2"); // leading blanks and a sign convert
        run.Tick();
        CHECK(Changes(white, run.Drawn()) != "");
        CHECK(P == 1);
        CHECK(!run.form->Timer1->Enabled());
        CHECK(run.form->Notice() == "");
    }
}

TEST_CASE_FIXTURE(RunFixture, "A second press restarts the count, keeping the rhythm")
{
    TimerServiceSpy spy;
    Fields("3", "1");
    form->Button1->Click();
    Tick();
    Tick();
    form->Button1->Click();
    CHECK(AllOf(Drawn(), clWhite));
    CHECK(P == 0);
    CHECK(spy.starts == 1); // the running timer was not restarted
    // Two ticks were done before the second press, yet three more are needed: the count starts
    // from the beginning.
    Tick();
    Tick();
    CHECK(form->Timer1->Enabled());
    Tick();
    CHECK(!form->Timer1->Enabled());
}

TEST_CASE_FIXTURE(RunFixture, "A refused timer stops the press before the count restarts")
{
    TimerServiceSpy refusing(false);
    P = 7;
    form->Button1->Click();
    CHECK(AllOf(Drawn(), clWhite));
    CHECK(!form->Timer1->Enabled());
    // The area is white but P keeps its 7, so the press whitens first, then enables the timer, and
    // resets the count only after that has worked.
    CHECK(P == 7);
    CHECK(form->Notice() == "No timers available");
    // The report names Button1 because the error came out of the button's handler; Timer1 never
    // ticked.
    CHECK(errors.Text() == "Button1: No timers available\n");
}

TEST_CASE_FIXTURE(RunFixture, "A run goes on real timers")
{
    Fields("3", "2");
    form->Button1->Click();
    CHECK(form->Timer1->Enabled());
    // Three ticks at the stored interval of 250 need less than a second, so the limit only matters
    // when the run does not end.
    CHECK(RunEventLoopUntil([&] { return !form->Timer1->Enabled(); }, 10000));
    CHECK(P == 3);
    CHECK(!AllOf(Drawn(), clWhite));
    // Longer than one interval of 250, so a timer that was still running would have ticked again.
    RunEventLoopFor(300);
    CHECK(P == 3); // no fourth tick
}
