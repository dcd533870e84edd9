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
    double Due() const { return start_ + static_cast<double>(slot_) * interval_; }

    // Whole milliseconds from now until the next tick is due, rounded up so that it never comes
    // early (the scheduler takes whole milliseconds); 0 when it is due already.
    int DelayFrom(double nowMs) const { return static_cast<int>(std::max(0.0, std::ceil(Due() - nowMs))); }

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
