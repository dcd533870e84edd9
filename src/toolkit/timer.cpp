#include "timer.h"

#include "exceptions.h"
#include "timerservice.h"

#include <QTimer>

TTimer::TTimer(TComponent *owner) : TComponent(owner), timer_(std::make_unique<QTimer>())
{
    // A coarse timer may be late by 5 % of its interval; the house rhythm and the 1 ms sweep need better.
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    if (enabled)
        StartTicking();
    else
        timer_->stop();
    enabled_ = enabled;
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    if (!enabled_)
        return;
    timer_->stop();
    StartTicking();
}

void TTimer::StartTicking()
{
    if (interval_ <= 0)
        return;
    timer_->setInterval(interval_);
    if (!StartSystemTimer(*timer_)) {
        timer_->stop();
        enabled_ = false;
        throw EOutOfResources("No timers available");
    }
}

void TTimer::Tick()
{
    OnTimer(this);
}
