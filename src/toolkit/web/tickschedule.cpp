#include "tickschedule.h"

#include <algorithm>
#include <cmath>
#include <limits>

int TickSchedule::Start(int intervalMs, Tick tick)
{
    timers_.emplace(++lastNumber_,
                    Timer{clock_(), static_cast<double>(intervalMs), 1, std::make_shared<const Tick>(std::move(tick))});
    return lastNumber_;
}

void TickSchedule::Stop(int timer)
{
    timers_.erase(timer);
}

// Moves a timer past the slots due further back than the bound, keeping at least the last due.
void TickSchedule::SkipLate(Timer &timer, double now)
{
    const auto lastDue = static_cast<long long>(std::floor((now - timer.start) / timer.interval));
    if (lastDue < timer.next)
        return;
    const auto firstKept = static_cast<long long>(std::ceil((now - lateBoundMs - timer.start) / timer.interval));
    timer.next = std::clamp(firstKept, timer.next, lastDue);
}

// The timer whose tick is due earliest, by now; the first started of those due together.
TickSchedule::Timer *TickSchedule::FirstDue(double now)
{
    Timer *first = nullptr;
    for (auto &[number, timer] : timers_)
        if (timer.Due() <= now && (!first || timer.Due() < first->Due()))
            first = &timer;
    return first;
}

// The tick is held while it runs: it may stop its own timer.
void TickSchedule::Deliver()
{
    const double now = clock_();
    for (auto &[number, timer] : timers_)
        SkipLate(timer, now);
    while (Timer *timer = FirstDue(now)) {
        ++timer->next;
        const std::shared_ptr<const Tick> tick = timer->tick;
        (*tick)();
    }
}

double TickSchedule::UntilNextDue() const
{
    const double now = clock_();
    double next = std::numeric_limits<double>::infinity();
    for (const auto &[number, timer] : timers_)
        next = std::min(next, timer.Due());
    return std::max(0.0, next - now);
}

TickSchedule::Next TickSchedule::Plan(bool pageHidden, double leadMs) const
{
    if (!Running())
        return {Next::nothing};
    const double until = UntilNextDue();
    if (pageHidden)
        return {Next::wait, until};
    if (until <= leadMs)
        return {Next::frame};
    return {Next::wait, until - leadMs};
}
