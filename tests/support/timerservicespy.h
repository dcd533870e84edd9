#pragma once

#include "toolkit/timerservice.h"

#include <QTimer>

// Counts the system timers started, and can make the system refuse them, while it lives.
class TimerServiceSpy {
public:
    explicit TimerServiceSpy(bool grant = true)
    {
        previous_ = SetSystemTimerStart([this, grant](QTimer &timer) {
            ++starts;
            lastType = timer.timerType();
            lastInterval = timer.interval();
            if (!grant)
                return false;
            timer.start();
            return true;
        });
    }
    ~TimerServiceSpy() { SetSystemTimerStart(previous_); }
    TimerServiceSpy(const TimerServiceSpy &) = delete;
    TimerServiceSpy &operator=(const TimerServiceSpy &) = delete;

    int starts = 0;
    Qt::TimerType lastType = Qt::CoarseTimer;
    int lastInterval = -1;

private:
    SystemTimerStart previous_;
};
