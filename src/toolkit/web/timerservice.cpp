#include "toolkit/timerservice.h"

#include "events.h"
#include "tickgrid.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <map>

using emscripten::val;

namespace {

struct Ticking {
    TickGrid grid;
    TickFunction tick;
    val pending = val::undefined(); // the scheduled tick's AbortController
};

std::map<int, std::shared_ptr<Ticking>> &Timers()
{
    static std::map<int, std::shared_ptr<Ticking>> timers;
    return timers;
}

void Schedule(int id, Ticking &timer)
{
    timer.pending = val::module_property("housesScheduleTick")(id, timer.grid.DelayFrom(emscripten_get_now()));
}

// The next tick is scheduled before this one runs, so a long tick does not push it back; a tick
// that stops its own timer cancels it.
void Tick(int id)
{
    const auto found = Timers().find(id);
    if (found == Timers().end())
        return;
    const std::shared_ptr<Ticking> timer = found->second; // outlives the timer if the tick stops it
    NoteDelivery();
    timer->grid.Advance(emscripten_get_now());
    Schedule(id, *timer);
    timer->tick();
}

class BrowserTimer : public SystemTimer {
public:
    BrowserTimer(int intervalMs, TickFunction tick)
    {
        static int lastId = 0;
        id_ = ++lastId;
        auto timer = std::make_shared<Ticking>(Ticking{TickGrid(emscripten_get_now(), intervalMs), std::move(tick)});
        Schedule(id_, *timer);
        Timers()[id_] = std::move(timer);
    }

    ~BrowserTimer() override
    {
        const auto found = Timers().find(id_);
        found->second->pending.call<void>("abort");
        Timers().erase(found);
    }

private:
    int id_;
};

} // namespace

EMSCRIPTEN_BINDINGS(houses_timers)
{
    emscripten::function("housesTimerTick", &Tick);
}

std::unique_ptr<SystemTimer> StartRealSystemTimer(int intervalMs, TickFunction tick)
{
    if (intervalMs <= 0)
        return nullptr;
    return std::make_unique<BrowserTimer>(intervalMs, std::move(tick));
}
