/*
 * Checks when a TTimer starts, ticks and stops, and how it copes with a refused start or a
 * throwing handler. Cases about ticks run the event loop: until a condition holds where ticks must
 * come, for a short fixed time where none may. Cases about starts use a TimerServiceSpy, which
 * counts them and keeps the last interval, or refuses them when built with false; it acts only
 * while it is in scope.
 */
#include "support/erroroutput.h"
#include "support/eventloop.h"
#include "support/timerservicespy.h"
#include "toolkit/exceptions.h"
#include "toolkit/timer.h"

#include <doctest/doctest.h>

#include <memory>
#include <string>

TEST_CASE("A timer starts disabled")
{
    TTimer timer(nullptr);
    CHECK(!timer.Enabled());
    int ticks = 0;
    timer.OnTimer = [&](TObject *) { ++ticks; };
    // The short interval makes the check meaningful: a timer that was running by mistake would
    // tick many times in the wait below.
    timer.SetInterval(1);
    RunEventLoopFor(20);
    CHECK(ticks == 0);
}

TEST_CASE("The first tick comes one interval after enabling")
{
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject *) { ++ticks; };
    // Long enough not to run out before the check that follows, so a tick seen there could only
    // come from the enabling itself.
    timer.SetInterval(300);
    timer.SetEnabled(true);
    Application->ProcessMessages();
    CHECK(ticks == 0);
    CHECK(RunEventLoopUntil([&] { return ticks >= 1; }, 5000));
}

TEST_CASE("Enabling what is enabled keeps the rhythm")
{
    // Declared before the timer, so the timer is destroyed first, while the spy still exists.
    TimerServiceSpy spy;
    TTimer timer(nullptr);
    timer.SetInterval(250);
    timer.SetEnabled(true);
    timer.SetEnabled(true);
    timer.SetEnabled(true);
    CHECK(spy.starts == 1);
    timer.SetEnabled(false);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    // Six calls, two starts: only a change from disabled to enabled starts the timer, so repeated
    // enabling cannot push the next tick back.
    CHECK(spy.starts == 2);
}

TEST_CASE("Disabling stops the ticks")
{
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject *) { ++ticks; };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    // Ends the case if no ticks come; otherwise the comparison below would hold for a timer that
    // never worked.
    REQUIRE(RunEventLoopUntil([&] { return ticks >= 3; }, 5000));
    timer.SetEnabled(false);
    // Taken after disabling, as more than three ticks may have passed by then.
    const int stoppedAt = ticks;
    RunEventLoopFor(30);
    CHECK(ticks == stoppedAt);
}

TEST_CASE("The interval goes to the system unchanged")
{
    TimerServiceSpy spy;
    TTimer timer(nullptr);
    timer.SetInterval(1);
    timer.SetEnabled(true);
    CHECK(spy.lastInterval == 1);
}

TEST_CASE("A tick that stops and restarts its own timer is safe")
{
    auto timer = std::make_unique<TTimer>(nullptr);
    int ticks = 0;
    // Ticks 1 and 2 leave the timer enabled, while tick 3 ends with it disabled. The count must
    // therefore stay at 3 when the loop runs on.
    timer->OnTimer = [&](TObject *) {
        ++ticks;
        timer->SetEnabled(false);
        timer->SetEnabled(true); // started again from within its own tick
        if (ticks == 3)
            timer->SetEnabled(false);
    };
    timer->SetInterval(1);
    timer->SetEnabled(true);
    CHECK(RunEventLoopUntil([&] { return ticks >= 3; }, 5000));
    RunEventLoopFor(20);
    CHECK(ticks == 3);
    CHECK(!timer->Enabled());
}

TEST_CASE("A new interval restarts a running timer")
{
    TimerServiceSpy spy;
    TTimer timer(nullptr);
    timer.SetInterval(250);
    timer.SetInterval(100); // not running: nothing to restart
    CHECK(spy.starts == 0);
    timer.SetEnabled(true);
    // The interval is already 100, so setting it again must not restart the running timer; the
    // change to 40 does.
    timer.SetInterval(100);
    CHECK(spy.starts == 1);
    timer.SetInterval(40);
    CHECK(spy.starts == 2);
    CHECK(spy.lastInterval == 40);
}

TEST_CASE("A refused timer throws and stays disabled")
{
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject *) { ++ticks; };
    timer.SetInterval(1);
    {
        TimerServiceSpy refusing(false);
        try {
            timer.SetEnabled(true);
            FAIL_CHECK("enabling did not fail");
        } catch (const EOutOfResources &e) {
            CHECK(std::string(e.what()) == "No timers available");
        }
        // The failed start must not leave the timer marked as enabled, or the later
        // SetEnabled(true) would count as no change and start nothing.
        CHECK(!timer.Enabled());
        RunEventLoopFor(20);
        CHECK(ticks == 0);
    }
    timer.SetEnabled(true); // the system grants timers again
    CHECK(timer.Enabled());
    CHECK(RunEventLoopUntil([&] { return ticks >= 1; }, 5000));
}

TEST_CASE("A tick calls the handler with the timer as sender")
{
    TTimer timer(nullptr);
    TObject *sender = nullptr;
    timer.OnTimer = [&](TObject *s) { sender = s; };
    // Calls the tick directly, which works without the event loop and while the timer is disabled.
    timer.Tick();
    CHECK(sender == &timer);
}

TEST_CASE("A failing handler is reported once and the timer goes on ticking")
{
    ErrorOutputCapture errors;
    TTimer timer(nullptr);
    timer.Name = "Timer1";
    int ticks = 0;
    timer.OnTimer = [&](TObject *) {
        ++ticks;
        throw EConvertError("\"\" is an invalid integer");
    };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    CHECK(RunEventLoopUntil([&] { return ticks >= 3; }, 5000));
    CHECK(timer.Enabled());
    // Three or more failures of the same text give one line, headed by the timer's Name.
    CHECK(errors.Text() == "Timer1: \"\" is an invalid integer\n");
}
