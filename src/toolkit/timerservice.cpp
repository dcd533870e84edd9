/*
 * Sends each request for a system timer through one replaceable function, kept in a function-local
 * static that starts as the real one and is shared by all callers.
 */
#include "timerservice.h"

namespace {

SystemTimerStart &CurrentStart()
{
    static SystemTimerStart start = StartRealSystemTimer;
    return start;
}

} // namespace

std::unique_ptr<SystemTimer> StartSystemTimer(int intervalMs, TickFunction tick)
{
    return CurrentStart()(intervalMs, std::move(tick));
}

SystemTimerStart SetSystemTimerStart(SystemTimerStart start)
{
    SystemTimerStart previous = std::move(CurrentStart());
    CurrentStart() = start ? std::move(start) : SystemTimerStart(StartRealSystemTimer);
    return previous;
}
