// The web timers: ticks delivered with the page's frames (the rule, on a clock and frames of the
// test's own), then the real page's frames and, where it has none, its timers.

#include "support/eventloop.h"
#include "toolkit/timerservice.h"
#include "toolkit/web/tickschedule.h"

#include <doctest/doctest.h>

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A schedule on a clock that moves only when the test says; each tick noted as "name@slot time".
struct Frames {
    double now = 1000.0;
    TickSchedule schedule{[this] { return now; }};
    std::vector<std::string> ticks;

    int Start(const char *name, int intervalMs)
    {
        const double start = now;
        auto count = std::make_shared<int>(0);
        return schedule.Start(intervalMs, [this, name, start, intervalMs, count] {
            ticks.push_back(name + ("@" + std::to_string(static_cast<int>(start - 1000.0) + ++*count * intervalMs)));
        });
    }
    // A frame at this time (ms after 1000); the ticks it delivered.
    std::vector<std::string> FrameAt(double at)
    {
        now = 1000.0 + at;
        ticks.clear();
        schedule.Deliver();
        return ticks;
    }
    using Ticks = std::vector<std::string>;
};

} // namespace

TEST_CASE_FIXTURE(Frames, "A frame delivers every tick due since the last, in slot order across the timers")
{
    Start("a", 4);
    FrameAt(2);
    Start("b", 3); // slots 5, 8, 11, ...
    CHECK(FrameAt(3.9) == Ticks{});
    CHECK(FrameAt(4) == Ticks{"a@4"}); // a slot comes at its own time, not before
    CHECK(FrameAt(12) == Ticks{"b@5", "a@8", "b@8", "b@11", "a@12"}); // the tie at 8: a started first
    CHECK(FrameAt(12.5) == Ticks{});
    CHECK(FrameAt(28.7) == Ticks{"b@14", "a@16", "b@17", "a@20", "b@20", "b@23", "a@24", "b@26", "a@28"});
}

TEST_CASE_FIXTURE(Frames, "A tick that stops a timer or starts one holds at once, for the rest of its frame")
{
    int swept = 0;
    int sweep = 0;
    const int other = Start("other", 2);
    sweep = schedule.Start(1, [&] {
        ++swept;
        if (swept == 2) {
            schedule.Stop(other); // its slot 4 is due too: it does not come
            Start("started", 1);  // slot 11 of its own: after this frame
        }
        if (swept == 5)
            schedule.Stop(sweep);
    });
    CHECK(FrameAt(10) == Ticks{"other@2"}); // before the sweep's slot 2: started first
    CHECK(swept == 5);                      // slots 1 to 10 due: the fifth stopped it
    CHECK(FrameAt(10) == Ticks{});
    CHECK(FrameAt(13) == Ticks{"started@11", "started@12", "started@13"});
    CHECK(swept == 5);
}

TEST_CASE_FIXTURE(Frames, "A timer restarted in a tick starts from its own new slot")
{
    int timer = 0;
    std::vector<double> at;
    const auto restart = [&] {
        at.push_back(now);
        schedule.Stop(timer);
        timer = schedule.Start(7, [&] { at.push_back(now); });
    };
    timer = schedule.Start(5, restart);
    FrameAt(16); // slot 5 restarts it at 1016: its next slots are 1023, 1030, ..., not 1021
    CHECK(at == std::vector<double>{1016.0});
    FrameAt(22.9);
    CHECK(at.size() == 1);
    FrameAt(30);
    CHECK(at == std::vector<double>{1016.0, 1030.0, 1030.0});
}

TEST_CASE_FIXTURE(Frames, "After a stall the slots further back than the bound are skipped, with no burst")
{
    struct Case {
        const char *name;
        int interval;
        double stalledTo; // the frame after one at 1
        int ticks;
    };
    const Case cases[] = {
        {"a frame late", 1, 40.0, 39},
        {"a stall of a second", 1, 1001.0, 101}, // slots 901 to 1001: the bound, both ends in
        {"a slow timer's slots all long due: one tick for them", 250, 740.0, 1},
        {"a slow timer's last slot within the bound", 250, 800.0, 1},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        now = 1000.0;
        int ticked = 0;
        const int timer = schedule.Start(c.interval, [&] { ++ticked; });
        FrameAt(1);
        ticked = 0;
        FrameAt(c.stalledTo);
        CHECK(ticked == c.ticks);
        // then on in its own slots
        const double next = c.stalledTo + c.interval - static_cast<int>(c.stalledTo) % c.interval;
        FrameAt(next - 0.5);
        FrameAt(next);
        CHECK(ticked == c.ticks + 1);
        schedule.Stop(timer);
    }
}

// No frames: the browser's timers wake the page, throttled to once a second, later than the time
// the schedule asks for; the ticks go on, one a wake-up, and the frames that come when it shows
// again bring no burst.
TEST_CASE_FIXTURE(Frames, "A hidden page, woken about once a second, ticks on, and catches up no more when shown")
{
    int ticked = 0;
    schedule.Start(250, [&] { ++ticked; });
    CHECK(schedule.UntilNextDue() == 250.0);
    FrameAt(16);
    for (int second = 1; second <= 5; ++second) {
        FrameAt(16.0 + 1000.0 * second);
        CHECK(ticked == second);
    }
    CHECK(schedule.UntilNextDue() == 234.0); // slot 5250
    FrameAt(5600);                            // shown again: slots 5250 and 5500 due, one tick
    CHECK(ticked == 6);
    FrameAt(5616);
    CHECK(ticked == 6);
    FrameAt(5750);
    CHECK(ticked == 7);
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

// A 1 ms timer's ticks come with the page's animation frames, several to a frame, not one wake-up
// each.
EM_JS(void, CountFrames, (), {
    Module['testFrames'] = 0;
    (function next() {
        requestAnimationFrame(function() {
            ++Module['testFrames'];
            if (Module['testFrames'] < 1000)
                next();
        });
    })();
});
EM_JS(int, FramesCounted, (), { return Module['testFrames']; });

TEST_CASE("A 1 ms timer keeps its pace with the frames: its ticks come several to a frame")
{
    std::vector<double> ticks;
    CountFrames();
    const auto timer = StartRealSystemTimer(1, [&] { ticks.push_back(emscripten_get_now()); });
    REQUIRE(RunEventLoopUntil([&] { return ticks.size() >= 200; }, 5000));
    CHECK(FramesCounted() < static_cast<int>(ticks.size()) / 2);
}

TEST_CASE("A stopped timer ticks no more")
{
    int ticks = 0;
    auto timer = StartRealSystemTimer(1, [&] { ++ticks; });
    REQUIRE(RunEventLoopUntil([&] { return ticks >= 2; }, 5000));
    timer.reset();
    const int stoppedAt = ticks;
    RunEventLoopFor(50);
    CHECK(ticks == stoppedAt);
}

// The page as hidden: no animation frame comes, and the page says so.
struct HiddenPage {
    HiddenPage()
    {
        EM_ASM({
            Module['testFrame'] = window.requestAnimationFrame;
            window.requestAnimationFrame = function() { return -1; };
            Object.defineProperty(document, 'hidden', {configurable : true, get : function() { return true; }});
            document.dispatchEvent(new Event('visibilitychange'));
        });
    }
    ~HiddenPage() { Show(); }
    static void Show()
    {
        EM_ASM({
            if (!Module['testFrame'])
                return;
            window.requestAnimationFrame = Module['testFrame'];
            Module['testFrame'] = null;
            delete document.hidden;
            document.dispatchEvent(new Event('visibilitychange'));
        });
    }
};

TEST_CASE_FIXTURE(HiddenPage, "A hidden page's timers tick through the browser's timers, and with frames again once shown")
{
    std::vector<double> ticks;
    const auto timer = StartRealSystemTimer(20, [&] { ticks.push_back(emscripten_get_now()); });
    REQUIRE(RunEventLoopUntil([&] { return ticks.size() >= 3; }, 5000));
    Show();
    const std::size_t hidden = ticks.size();
    REQUIRE(RunEventLoopUntil([&] { return ticks.size() >= hidden + 3; }, 5000));
}
