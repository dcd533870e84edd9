#include "toolkit/timerservice.h"

#include "events.h"
#include "frames.h"
#include "tickschedule.h"

#include <emscripten.h>

namespace {

// Never freed, like the page's listeners: a timer that goes as the program ends still finds it.
TickSchedule &Schedule()
{
    static auto *schedule = new TickSchedule(emscripten_get_now);
    return *schedule;
}

// Ticks with the page's frames (frames.h), each one a delivery that a wait for the next sees.
class BrowserTimer : public SystemTimer {
public:
    BrowserTimer(int intervalMs, TickFunction tick)
        : number_(Schedule().Start(intervalMs, [tick = std::move(tick)] {
              NoteDelivery();
              tick();
          }))
    {
        PlanTicks();
    }

    ~BrowserTimer() override { Schedule().Stop(number_); }

private:
    int number_;
};

} // namespace

void DeliverDueTicks()
{
    Schedule().Deliver();
}

TickSchedule::Next NextForTicks(bool pageHidden, double leadMs)
{
    return Schedule().Plan(pageHidden, leadMs);
}

std::unique_ptr<SystemTimer> StartRealSystemTimer(int intervalMs, TickFunction tick)
{
    if (intervalMs <= 0)
        return nullptr;
    return std::make_unique<BrowserTimer>(intervalMs, std::move(tick));
}
