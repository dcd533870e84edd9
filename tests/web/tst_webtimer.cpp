// The timer's grid: ticks at start + k * interval, late ones not made up and the following ones not
// pushed back; the page's setTimeout delivers them.

#include "support/eventloop.h"
#include "toolkit/timerservice.h"
#include "toolkit/web/tickgrid.h"

#include <doctest/doctest.h>

#include <emscripten.h>

#include <limits>
#include <vector>

TEST_CASE("The grid's next slot follows the time each tick was delivered at")
{
    struct Case {
        const char *name;
        double deliveredAt; // ms after the start, the tick due in slot 1
        long long nextSlot;
        int delay; // ms from delivery to the next slot, rounded up
    };
    const Case cases[] = {
        {"on time", 100.0, 2, 100},
        {"a little late", 130.5, 2, 70},
        {"late by more than an interval", 250.0, 3, 50},
        {"on the next slot exactly", 200.0, 3, 100},
        {"late by several intervals", 730.0, 8, 70},
        {"early", 99.6, 2, 101},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        TickGrid grid(1000.0, 100);
        CHECK(grid.Slot() == 1);
        CHECK(grid.Due() == 1100.0);
        grid.Advance(1000.0 + c.deliveredAt);
        CHECK(grid.Slot() == c.nextSlot);
        CHECK(grid.Due() == 1000.0 + 100.0 * c.nextSlot);
        CHECK(grid.DelayTo(grid.Slot(), 1000.0 + c.deliveredAt) == c.delay);
    }
}

TEST_CASE("The delay to a slot that has begun is 0, and to one a fraction away 1")
{
    TickGrid grid(0.25, 1);
    CHECK(grid.DelayTo(1, 0.0) == 2);
    CHECK(grid.DelayTo(1, 1.25) == 0);
    CHECK(grid.DelayTo(1, 5.0) == 0);
    CHECK(grid.DelayTo(1, 1.0) == 1);
    CHECK(grid.DelayTo(4, 1.0) == 4); // slots ahead: counted from the slot, not from the one before
    CHECK(grid.DelayTo(4, 1.5) == 3);
}

TEST_CASE("A delay longer than setTimeout takes is cut to the longest it takes")
{
    const TickGrid grid(0.0, std::numeric_limits<int>::max());
    CHECK(grid.DelayTo(1, 0.0) == std::numeric_limits<int>::max());
    CHECK(grid.DelayTo(4, 0.0) == std::numeric_limits<int>::max()); // 4 intervals away: past 2^31 ms
    CHECK(grid.DelayTo(1, 1.0, 0.5) == std::numeric_limits<int>::max() - 1);
}

TEST_CASE("The delay to a wake-up aimed early counts to that much before its slot, rounded up")
{
    TickGrid grid(0.25, 1); // slot 4 at 4.25
    CHECK(grid.DelayTo(4, 1.0, 0.5) == 3);  // 2.75 to the aim: at 4.0, early
    CHECK(grid.DelayTo(4, 1.5, 0.5) == 3);  // 2.25: at 4.5, inside the slot
    CHECK(grid.DelayTo(4, 1.25, 0.5) == 3); // 2.5: at 4.25 exactly
    CHECK(grid.DelayTo(4, 3.9, 0.5) == 0);  // the aim has passed
}

// Every tick comes no earlier than its slot: the n-th no earlier than n intervals after the start.
TEST_CASE("Real ticks come on the grid, never early")
{

    constexpr int interval = 20;
    std::vector<double> ticks;
    const double before = emscripten_get_now();
    const auto timer = StartRealSystemTimer(interval, [&] { ticks.push_back(emscripten_get_now()); });
    REQUIRE(timer);
    REQUIRE(RunEventLoopUntil([&] { return ticks.size() >= 5; }, 5000));
    for (std::size_t n = 1; n <= ticks.size(); ++n) {
        CAPTURE(n);
        CHECK(ticks[n - 1] - before >= n * interval);
    }
}

// A tick that holds the page for five and a half intervals: one late tick comes when it is done,
// not one for each slot it covered; the next keeps to the grid, in the first slot after that.
TEST_CASE("Ticks the page was too busy for are not made up")
{
    constexpr int interval = 20;
    std::vector<double> ticks;
    const double before = emscripten_get_now();
    const auto timer = StartRealSystemTimer(interval, [&] {
        ticks.push_back(emscripten_get_now());
        if (ticks.size() == 1)
            while (emscripten_get_now() < before + 6.5 * interval) {
            }
    });
    REQUIRE(timer);
    REQUIRE(RunEventLoopUntil([&] { return ticks.size() >= 4; }, 5000));
    CHECK(ticks[1] - before >= 6.5 * interval); // the one late tick
    CHECK(ticks[2] - before >= 7 * interval);   // then the grid's slots 7 and 8
    CHECK(ticks[3] - before >= 8 * interval);
}

// Stands in for the page's scheduler: keeps each wake-up a timer asks for and schedules none, so
// that a test makes them come itself, when it likes; the page's own comes back when it goes.
struct KeptWakeUps {
    KeptWakeUps()
    {
        EM_ASM({
            Module['housesTestSchedule'] = Module['housesScheduleWakeUp'];
            var asked = Module['housesTestAsked'] = [];
            Module['housesScheduleWakeUp'] = function(id, slot, earlyDelay, delay) {
                asked.push({id : id, slot : slot, wakeUps : earlyDelay === delay ? 1 : 2});
                return {abort : function() {}};
            };
        });
    }
    ~KeptWakeUps()
    {
        EM_ASM({ Module['housesScheduleWakeUp'] = Module['housesTestSchedule']; });
    }
    static int TimesAsked(int slot)
    {
        return EM_ASM_INT({ return Module['housesTestAsked'].filter(function(a) { return a.slot === $0; }).length; },
                          slot);
    }
    // Every wake-up asked for the slot the last time comes, now.
    static void Come(int slot)
    {
        EM_ASM(
            {
                var last = Module['housesTestAsked'].filter(function(a) { return a.slot === $0; }).pop();
                for (var i = 0; i < last.wakeUps; ++i)
                    Module['housesTimerWakeUp'](last.id, $0);
            },
            slot);
    }
};

// The page's clock is coarse, so all of a slot's wake-ups may come before the slot: the tick due
// or one further ahead. Each such slot is asked for again rather than left without a tick.
TEST_CASE_FIXTURE(KeptWakeUps, "A slot whose wake-ups have all come before it is asked for again")
{
    int ticks = 0;
    const auto timer = StartRealSystemTimer(1000, [&] { ++ticks; });
    REQUIRE(timer);
    for (int slot = 1; slot <= 4; ++slot)
        REQUIRE(TimesAsked(slot) == 1);
    Come(1);
    Come(3);
    CHECK(ticks == 0);
    CHECK(TimesAsked(1) == 2);
    CHECK(TimesAsked(3) == 2);
    CHECK(TimesAsked(2) == 1); // its wake-ups are still to come
}

TEST_CASE("A stopped timer ticks no more")
{

    int ticks = 0;
    auto timer = StartRealSystemTimer(1, [&] { ++ticks; });
    REQUIRE(RunEventLoopUntil([&] { return ticks >= 2; }, 5000));
    timer.reset();
    const int stoppedAt = ticks;
    RunEventLoopFor(30);
    CHECK(ticks == stoppedAt);
}

TEST_CASE("The early wake-up is aimed further ahead while the clock has shown whole milliseconds only")
{
    ClockGrain clock;
    CHECK(clock.EarlyAim(1000.0) == coarseClockEarlyWakeUpMs);
    CHECK(clock.EarlyAim(1001.0) == coarseClockEarlyWakeUpMs);
    CHECK(clock.EarlyAim(1002.25) == earlyWakeUpMs);
    CHECK(clock.EarlyAim(1003.0) == earlyWakeUpMs); // once fine, always fine
}
