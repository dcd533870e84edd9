#pragma once

#include <functional>
#include <memory>

// The one place where a timer asks the system for ticks.

// A system timer: it calls its tick function about every interval while it exists.
class SystemTimer {
public:
    virtual ~SystemTimer() = default;
};

using TickFunction = std::function<void()>;

// Starts a system timer with the interval unchanged; nullptr when the system grants none.
// The first tick comes one interval after the start.
std::unique_ptr<SystemTimer> StartSystemTimer(int intervalMs, TickFunction tick);

// Replaces how system timers are started (tests use it to count starts or to make the
// system refuse); returns the previous way. An empty function restores the real one.
using SystemTimerStart = std::function<std::unique_ptr<SystemTimer>(int intervalMs, TickFunction tick)>;
SystemTimerStart SetSystemTimerStart(SystemTimerStart start);

// The system's own timer, as StartSystemTimer gives it when nothing replaces it.
std::unique_ptr<SystemTimer> StartRealSystemTimer(int intervalMs, TickFunction tick);
