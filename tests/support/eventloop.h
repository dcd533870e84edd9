#pragma once

#include "toolkit/application.h"
#include "toolkit/timerservice.h"

#include <chrono>
#include <functional>
#include <thread>

// Runs the program's real event loop until done() holds or the deadline passes; true if done()
// held. The loop waits for events as the program's own does, so 1 ms timers tick at their pace.
inline bool RunEventLoopUntil(const std::function<bool()> &done, int deadlineMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
    // A tick every few milliseconds wakes the wait, so a loop with nothing else to deliver still
    // sees the deadline. A system timer, not a TTimer: a test may be counting or refusing TTimers.
    const auto poll = StartRealSystemTimer(5, [] {});
    while (!done() && Clock::now() < deadline) {
        if (poll) {
            Application->HandleMessage();
        } else {
            Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return done();
}

// Runs the event loop for this long, whatever it delivers.
inline void RunEventLoopFor(int milliseconds)
{
    RunEventLoopUntil([] { return false; }, milliseconds);
}
