/*
 * Ticks through a system timer that it owns: dropping that timer stops the ticks.
 */
#include "timer.h"

#include "exceptions.h"
#include "timerservice.h"

TTimer::TTimer(TComponent *owner) : TComponent(owner) {}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    if (enabled)
        StartTicking();
    else
        systemTimer_.reset();
    // Set last, so that when StartTicking throws, the component still counts as disabled and
    // enabling can be tried again.
    enabled_ = enabled;
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    if (!enabled_)
        return;
    systemTimer_.reset();
    // Cleared first, so that a refused restart leaves it disabled.
    enabled_ = false;
    StartTicking();
    enabled_ = true;
}

void TTimer::StartTicking()
{
    if (interval_ <= 0)
        return;
    systemTimer_ = StartSystemTimer(interval_, [this] { Tick(); });
    if (!systemTimer_)
        throw EOutOfResources("No timers available");
}

void TTimer::Tick()
{
    OnTimer(this);
}
