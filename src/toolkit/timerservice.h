#pragma once

#include <functional>

class QTimer;

// The one place where a timer asks the system for ticks.

// Starts the system timer; false when the system grants none.
bool StartSystemTimer(QTimer &timer);

// Replaces how system timers are started (tests use it to make the system refuse);
// returns the previous way. An empty function restores the real one.
using SystemTimerStart = std::function<bool(QTimer &timer)>;
SystemTimerStart SetSystemTimerStart(SystemTimerStart start);
