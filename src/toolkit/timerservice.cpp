#include "timerservice.h"

#include <QTimer>

namespace {

bool StartRealTimer(QTimer &timer)
{
    timer.start();
    return timer.timerId() > 0; // Qt gives timer id 0 when the system has no timer for it
}

SystemTimerStart &CurrentStart()
{
    static SystemTimerStart start = StartRealTimer;
    return start;
}

} // namespace

bool StartSystemTimer(QTimer &timer)
{
    return CurrentStart()(timer);
}

SystemTimerStart SetSystemTimerStart(SystemTimerStart start)
{
    SystemTimerStart previous = std::move(CurrentStart());
    CurrentStart() = start ? std::move(start) : SystemTimerStart(StartRealTimer);
    return previous;
}
