// The web timers: ticks delivered with the page's frames (the rule, on a clock and frames of the
// test's own), then the real page's frames and, where it has none, its timers.

#include "support/eventloop.h"
#include "toolkit/timerservice.h"
#include "toolkit/web/framelead.h"
#include "toolkit/web/tickschedule.h"

#include <doctest/doctest.h>

#include <emscripten.h>

#include <cmath>
#include <memory>
#include <optional>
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
    CHECK(FrameAt(4) == Ticks{"a@4"});                                // a slot comes at its own time, not before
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
        const std::string name = c.name;
        CAPTURE(name);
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
    FrameAt(5600);                           // shown again: slots 5250 and 5500 due, one tick
    CHECK(ticked == 6);
    FrameAt(5616);
    CHECK(ticked == 6);
    FrameAt(5750);
    CHECK(ticked == 7);
}

TEST_CASE_FIXTURE(Frames,
                  "The page waits for a tick further off than the next frame, and asks for a frame once it is due")
{
    using Next = TickSchedule::Next;
    constexpr double lead = FrameLead::aheadMs;
    CHECK(schedule.Plan(false, lead) == Next{Next::nothing});
    CHECK(schedule.Plan(true, lead) == Next{Next::nothing});
    const int run = Start("run", 250); // slot 250
    struct Case {
        const char *name;
        double at;
        bool hidden;
        Next next;
    };
    const Case cases[] = {
        {"far off", 0, false, {Next::wait, 250 - lead}},
        {"just further off than the lead", 250 - lead - 0.5, false, {Next::wait, 0.5}},
        {"due by the next frame", 250 - lead, false, {Next::frame}},
        {"due within a millisecond", 249.5, false, {Next::frame}},
        {"come, not yet delivered", 260, false, {Next::frame}},
        {"hidden: a wake-up at the slot itself", 0, true, {Next::wait, 250}},
        {"hidden, near", 249.5, true, {Next::wait, 0.5}},
        {"hidden, come", 260, true, {Next::wait, 0}},
    };
    for (const Case &c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        now = 1000.0 + c.at;
        CHECK(schedule.Plan(c.hidden, lead) == c.next);
    }
    now = 1100.0;
    const int near = Start("near", 12); // slot 112: the nearer of the two timers
    CHECK(schedule.Plan(false, lead) == Next{Next::wait, 12 - lead});
    CHECK(schedule.Plan(true, lead) == Next{Next::wait, 12});
    now = 1100.0 + 12 - lead;
    CHECK(schedule.Plan(false, lead) == Next{Next::frame});
    CHECK(FrameAt(112) == Ticks{"near@112"});
    CHECK(schedule.Plan(false, lead) == Next{Next::wait, 12 - lead}); // slot 124
    schedule.Stop(near);
    CHECK(schedule.Plan(false, lead) == Next{Next::wait, 138 - lead}); // the run's slot 250 again
    schedule.Stop(run);
    CHECK(schedule.Plan(false, lead) == Next{Next::nothing});
}

// Each step: a frame asked for at a wait's end that came that long after the asking, 250 ms after
// the last frame unless a pause is given; or (beat) one asked for by the last frame that came that
// long after it. Then the lead the page asks with.
TEST_CASE("The page asks ahead of a slot where frames keep to the display, at it where they come on demand")
{
    struct Step {
        bool beat;
        double ms;
        double lead;
        double pauseMs = 250;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    constexpr double ahead = FrameLead::aheadMs;
    const Case cases[] = {
        {"frames that come well after the asking", {{true, 16.7, ahead}, {false, 9, ahead}, {false, 12, ahead}}},
        {"soon, before the page has seen a beat", {{false, 1, ahead}, {false, 1, ahead}}},
        {"soon, and soon again half a beat later: on demand",
         {{true, 16.7, ahead}, {false, 1, 0}, {false, 1, 0}, {false, 1.5, 0}, {true, 16.7, 0}, {false, 1, 0}}},
        {"soon, then not: frames that keep to the display, for good",
         {{true, 16.7, ahead}, {false, 1, 0}, {false, 9.7, ahead}, {false, 1, ahead}, {false, 1, ahead}}},
        {"on demand, then a frame late: ahead again until learnt again",
         {{true, 16.7, ahead}, {false, 1, 0}, {false, 1, 0}, {false, 10, ahead}, {false, 1, 0}, {false, 1, 0}}},
        {"a 120 Hz beat: tried half a beat later", {{true, 8.3, ahead}, {false, 1, ahead - 4.15}, {false, 5.2, ahead}}},
        {"a 120 Hz beat: a quarter of it is not soon", {{true, 8.3, ahead}, {false, 2.1, ahead}}},
        {"asked for within three beats of the last frame: not learnt from",
         {{true, 16.7, ahead}, {false, 1, 0}, {false, 9.7, 0, 7}, {false, 1, 0, 49}, {false, 1, 0}}},
    };
    for (const Case &c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        FrameLead lead;
        CHECK(lead.Ms() == ahead);
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            CAPTURE(k);
            const Step &step = c.steps[k];
            if (step.beat)
                lead.AfterFrame(step.ms);
            else
                lead.AfterWait(step.pauseMs, step.ms);
            CHECK(lead.Ms() == doctest::Approx(step.lead));
        }
    }
}

namespace {

// A visible page on the test's clock that does what the plan says, as frames.cpp does, with the
// lead FrameLead learns from the frames. Frames that keep to the display begin every frameMs, and
// a frame asked for is the first to begin after the asking. Frames on demand (headless Chromium's)
// begin onDemandMs after an asking that comes three beats (frameMs) or more after the last frame,
// and otherwise on that frame's beat. The browser's timer wakes the page up lateMs after its time,
// and the page then plans again.
struct PlannedPage {
    PlannedPage(double frameMs, double lateMs, bool onDemand = false)
        : frameMs(frameMs),
          lateMs(lateMs),
          onDemand(onDemand)
    {
    }
    double frameMs;
    double lateMs;
    bool onDemand;
    double onDemandMs = 1.0;
    double now = 0;
    TickSchedule schedule{[this] { return now; }};
    FrameLead lead;
    int frames = 0;            // asked for and delivered
    std::vector<double> ticks; // the time of each tick's frame
    double lastFrame = -1e9;

    // Within a millionth of a frame of one's start counts as at it, past the rounding of t.
    double FrameAfter(double t) const
    {
        if (onDemand) {
            if (t - lastFrame >= 3 * frameMs)
                return t + onDemandMs;
            return lastFrame + std::ceil((t - lastFrame) / frameMs + 1e-6) * frameMs;
        }
        return (std::floor(t / frameMs + 1e-6) + 1) * frameMs;
    }

    // Runs until the given time; each tick that stops the timer ends the page's asking.
    void RunUntil(double end)
    {
        std::optional<double> frame; // when the frame asked for begins
        std::optional<double> wake;
        std::optional<double> askedAfterWait;
        std::optional<double> askedByFrame;
        // Plans as frames.cpp does; true when it asked for a frame.
        const auto plan = [&] {
            const TickSchedule::Next next = schedule.Plan(false, lead.Ms());
            wake.reset();
            const bool asked = next.what == TickSchedule::Next::frame && !frame;
            if (asked)
                frame = FrameAfter(now);
            if (next.what == TickSchedule::Next::wait)
                wake = now + next.waitMs + lateMs;
            return asked;
        };
        plan();
        while ((frame || wake) && now < end) {
            if (frame && (!wake || *frame <= *wake)) {
                now = *frame;
                frame.reset();
                ++frames;
                if (askedAfterWait)
                    lead.AfterWait(*askedAfterWait - lastFrame, now - *askedAfterWait);
                else if (askedByFrame)
                    lead.AfterFrame(now - *askedByFrame);
                askedAfterWait.reset();
                askedByFrame.reset();
                lastFrame = now;
                schedule.Deliver();
                if (plan())
                    askedByFrame = now;
            } else {
                now = *wake;
                if (plan())
                    askedAfterWait = now;
            }
        }
    }
};

} // namespace

// The rule's point: a 250 ms timer's house shows in the first frame at or after its slot, with
// about one frame asked for a tick rather than every frame between.
TEST_CASE("Waiting between ticks, the page still delivers each in the first frame at or after its slot")
{
    struct Case {
        const char *name;
        double frameMs;
        double lateMs;
        double start;
        bool onDemand;
        int mostFrames; // for the run's 20 ticks
    };
    // At 60 Hz a start of 5 ms puts each slot 5 ms after a frame begins, one of 21.5 or 22 a
    // frame begins 7.5 or 7.8 ms before it, just after the lead's asking.
    const Case cases[] = {
        {"60 Hz, the browser's timer on time", 1000.0 / 60, 0, 5.0, false, 2 * 20},
        {"60 Hz, the browser's timer 6 ms late", 1000.0 / 60, 6, 5.0, false, 2 * 20},
        {"60 Hz, a frame just after the lead's asking", 1000.0 / 60, 0, 21.5, false, 2 * 20},
        {"60 Hz, a frame just after the lead's asking, the timer 2 ms late", 1000.0 / 60, 2, 22.0, false, 2 * 20},
        {"120 Hz, a frame just after the lead's asking", 1000.0 / 120, 0.5, 13.0, false, 2 * 20},
        {"144 Hz", 1000.0 / 144, 1, 5.0, false, 2 * 20},
        {"144 Hz, a frame just after the lead's asking", 1000.0 / 144, 1, 8.5, false, 2 * 20},
        {"240 Hz", 1000.0 / 240, 0.5, 7.9, false, 3 * 20},
        {"30 Hz", 1000.0 / 30, 4, 5.0, false, 2 * 20},
        // A frame asked for ahead of the slot comes before it; from the fourth tick the page asks
        // at the slot, and a tick costs one frame.
        {"frames on demand (headless Chromium)", 1000.0 / 60, 0.5, 5.0, true, 20 + 3},
        {"frames on demand, the timer 3 ms late", 1000.0 / 60, 3, 5.0, true, 20 + 3},
    };
    for (const Case &c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        PlannedPage page{c.frameMs, c.lateMs, c.onDemand};
        page.now = c.start;
        const int timer = page.schedule.Start(250, [&] { page.ticks.push_back(page.now); });
        page.RunUntil(c.start + 250 * 20 + 100);
        page.schedule.Stop(timer);
        REQUIRE(page.ticks.size() == 20);
        for (std::size_t k = 1; k <= page.ticks.size(); ++k) {
            CAPTURE(k);
            const double slot = c.start + 250.0 * static_cast<double>(k);
            CHECK(page.ticks[k - 1] >= slot);
            // The first frame at or after the slot; on demand, the one asked for as it comes.
            CHECK(page.ticks[k - 1] < slot + (c.onDemand && k > 3 ? c.lateMs + page.onDemandMs + 0.01 : c.frameMs));
        }
        CHECK(page.frames <= c.mostFrames);
    }
}

TEST_CASE("A 1 ms timer's page asks for every frame")
{
    PlannedPage page{1000.0 / 60, 0};
    int ticked = 0;
    page.schedule.Start(1, [&] { ++ticked; });
    page.RunUntil(500);
    CHECK(page.frames == std::lround(500 / page.frameMs)); // every frame begun by then
    CHECK(ticked >= 490);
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
            window.requestAnimationFrame = () => -1;
            Object.defineProperty(document, 'hidden', {configurable : true, get : () => true});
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

TEST_CASE_FIXTURE(HiddenPage,
                  "A hidden page's timers tick through the browser's timers, and with frames again once shown")
{
    std::vector<double> ticks;
    const auto timer = StartRealSystemTimer(20, [&] { ticks.push_back(emscripten_get_now()); });
    REQUIRE(RunEventLoopUntil([&] { return ticks.size() >= 3; }, 5000));
    Show();
    const std::size_t hidden = ticks.size();
    REQUIRE(RunEventLoopUntil([&] { return ticks.size() >= hidden + 3; }, 5000));
}
