#pragma once

// When the web timers' ticks come: with the display's frames. A timer's slots are start + k *
// interval (k = 1, 2, ...). At each frame every running timer delivers each tick whose slot has
// come since its last, one call each, in the order of their slots across all timers (ties in the
// order the timers started), as they would have come one by one. A tick that stops a timer or
// starts one holds at once, also for the rest of that frame's ticks. The clock and the frames
// come from outside: the page's in the program, a test's own in its tests.

#include <functional>
#include <map>
#include <memory>

class TickSchedule {
public:
    using Clock = std::function<double()>; // milliseconds
    using Tick = std::function<void()>;

    explicit TickSchedule(Clock clock) : clock_(std::move(clock)) {}

    // A timer whose first tick is due one interval (> 0) from now; its number stops it.
    int Start(int intervalMs, Tick tick);
    void Stop(int timer);
    bool Running() const { return !timers_.empty(); }

    // A frame: delivers the ticks due by the clock's reading as it begins. A timer started by one
    // of them has its first slot after that, in a later frame.
    void Deliver();

    // The milliseconds from now to the next slot of any timer (0 when it has come).
    double UntilNextDue() const;

    // What the page does for the next tick: ask for a frame once it is due within leadMs (how
    // long ahead of a slot its frame is asked for: FrameLead), or until then wait with a timer of
    // its own, and ask again when that one runs. A hidden page has no frames: there the timer is
    // set for the slot itself, and its wake-up delivers.
    struct Next {
        enum What { nothing, frame, wait } what;
        double waitMs = 0; // for wait
        bool operator==(const Next &) const = default;
    };
    Next Plan(bool pageHidden, double leadMs) const;

    // Slots further back than this are skipped, as a desktop timer skips the ticks it was late
    // for: a timer with slots due ticks once for those, and then for the later ones. A tenth of a
    // second is about the shortest pause a person notices: frames at any display's rate (down to
    // 10 a second) or a busy machine's dropped frames lose no slot, so a sweep keeps its pace
    // wherever the frames come; and after a longer stall (a long tick, a frozen tab, a hidden
    // page's throttled wake-ups) at most this much of a timer's ticks comes at once, a step and
    // not a replay of what was missed.
    static constexpr double lateBoundMs = 100.0;

private:
    struct Timer {
        double start;
        double interval;
        long long next; // the slot of the tick due next
        // Shared: a tick that stops its own timer runs on, and holding it costs no copy of the
        // function at each of a 1 ms timer's ticks.
        std::shared_ptr<const Tick> tick;
        double Due() const { return start + static_cast<double>(next) * interval; }
    };

    static void SkipLate(Timer &timer, double now);
    Timer *FirstDue(double now);

    Clock clock_;
    std::map<int, Timer> timers_; // by number, in the order they started
    int lastNumber_ = 0;
};
