#pragma once

#include "toolkit/timerservice.h"

// Counts the system timers started, and can make the system refuse them, while it lives.
class TimerServiceSpy {
public:
    explicit TimerServiceSpy(bool grant = true)
    {
        previous_ = SetSystemTimerStart([this, grant](int intervalMs, TickFunction tick) {
            ++starts;
            lastInterval = intervalMs;
            return grant ? StartRealSystemTimer(intervalMs, std::move(tick)) : nullptr;
        });
    }
    ~TimerServiceSpy() { SetSystemTimerStart(previous_); }
    TimerServiceSpy(const TimerServiceSpy &) = delete;
    TimerServiceSpy &operator=(const TimerServiceSpy &) = delete;

    int starts = 0;
    int lastInterval = -1;

private:
    SystemTimerStart previous_;
};
