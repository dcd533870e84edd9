#pragma once

// The times a timer ticks at: start + k * interval for k = 1, 2, ... A tick delivered late is
// not made up for and does not push the following ones back: the next one is due in the first
// slot after the time it was delivered.

#include <algorithm>
#include <cmath>

class TickGrid {
public:
    TickGrid(double startMs, int intervalMs) : start_(startMs), interval_(intervalMs) {}

    // The slot of the tick due next, counted from the start.
    long long Slot() const { return slot_; }
    double Due() const { return Due(slot_); }
    double Due(long long slot) const { return start_ + static_cast<double>(slot) * interval_; }

    // Whole milliseconds from now until aimEarlyMs before a slot, rounded up (setTimeout takes
    // whole milliseconds); 0 when that time has come. With no aim early, a wake-up asked for the
    // slot never comes before it.
    // A delay longer than setTimeout takes (it would fire at once) is cut to the longest it takes:
    // that wake-up finds nothing due and asks again.
    int DelayTo(long long slot, double nowMs, double aimEarlyMs = 0.0) const
    {
        return static_cast<int>(std::clamp(std::ceil(Due(slot) - nowMs - aimEarlyMs), 0.0, longestDelayMs));
    }

    static constexpr double longestDelayMs = 2147483647.0; // 2^31 - 1

    // The tick due was delivered at now: the next is due in the first slot after both.
    void Advance(double nowMs)
    {
        const auto passed = static_cast<long long>(std::floor((nowMs - start_) / interval_));
        slot_ = std::max(slot_ + 1, passed + 1);
    }

private:
    double start_;
    int interval_;
    long long slot_ = 1;
};

// How many slots ahead a timer asks the browser to wake it. Each wake-up comes a fraction of a
// millisecond after the whole milliseconds it was asked for. Asked for several slots ahead, counted
// from its own slot, each is late by its own fraction only; asked one at a time from the tick
// before, the fractions would add up and the ticks fall behind their slots.
constexpr int wakeUpsAhead = 4;

// Each slot is asked for twice: once at its own time, rounded up, and once aimed this much
// earlier. The browser wakes the page up to a millisecond after the time asked, so a wake-up
// asked for a slot's own time alone often lands in the next slot, which then has no tick; with
// a second one aimed early, one of the two mostly lands inside the slot. An early one that finds
// nothing due costs a wake-up and nothing more.
constexpr double earlyWakeUpMs = 0.5;

// Where the page's clock counts whole milliseconds only (WebKit's; Firefox's unless told
// otherwise), the browser's timers were seen to wake the page a millisecond or more after the time
// asked: there the early wake-up is aimed this much before its slot.
constexpr double coarseClockEarlyWakeUpMs = 1.0;

// How early to aim, by what the clock has shown so far: a reading between whole milliseconds
// proves it fine.
class ClockGrain {
public:
    double EarlyAim(double nowMs)
    {
        fine_ = fine_ || nowMs != std::floor(nowMs);
        return fine_ ? earlyWakeUpMs : coarseClockEarlyWakeUpMs;
    }

private:
    bool fine_ = false;
};
