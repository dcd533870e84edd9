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
    std::map<long long, val> wakeUps; // slot -> the AbortController of the wake-up asked for it
};

// Never freed, like the page's listeners: a timer that goes as the program ends still finds it.
std::map<int, std::shared_ptr<Ticking>> &Timers()
{
    static auto *timers = new std::map<int, std::shared_ptr<Ticking>>;
    return *timers;
}

// Keeps a wake-up asked for each of the next slots; those for slots passed without a tick go.
void AskWakeUps(int id, Ticking &timer, double now)
{
    auto &wakeUps = timer.wakeUps;
    for (auto passed = wakeUps.begin(); passed != wakeUps.end() && passed->first < timer.grid.Slot();) {
        passed->second.call<void>("abort");
        passed = wakeUps.erase(passed);
    }
    for (long long slot = timer.grid.Slot(); slot < timer.grid.Slot() + wakeUpsAhead; ++slot) {
        if (!wakeUps.contains(slot))
            wakeUps.emplace(slot, val::module_property("housesScheduleWakeUp")(id, static_cast<double>(slot),
                                                                               timer.grid.DelayTo(slot, now)));
    }
}

// A wake-up ticks when the tick due has come, whichever slot it was asked for: one that comes a
// slot late serves that slot, and the one asked for it then finds nothing due. The next wake-ups
// are asked for before the tick runs, so a long tick does not push them back; a tick that stops
// its own timer cancels them.
void WakeUp(int id, double slot)
{
    const auto found = Timers().find(id);
    if (found == Timers().end())
        return;
    const std::shared_ptr<Ticking> timer = found->second; // outlives the timer if the tick stops it
    timer->wakeUps.erase(static_cast<long long>(slot));
    const double now = emscripten_get_now();
    const bool due = now >= timer->grid.Due();
    if (due)
        timer->grid.Advance(now);
    AskWakeUps(id, *timer, now);
    if (!due)
        return;
    NoteDelivery();
    timer->tick();
}

class BrowserTimer : public SystemTimer {
public:
    BrowserTimer(int intervalMs, TickFunction tick)
    {
        static int lastId = 0;
        id_ = ++lastId;
        const double now = emscripten_get_now();
        auto timer = std::make_shared<Ticking>(Ticking{TickGrid(now, intervalMs), std::move(tick), {}});
        AskWakeUps(id_, *timer, now);
        Timers()[id_] = std::move(timer);
    }

    ~BrowserTimer() override
    {
        const auto found = Timers().find(id_);
        for (auto &[slot, wakeUp] : found->second->wakeUps)
            wakeUp.call<void>("abort");
        Timers().erase(found);
    }

private:
    int id_;
};

} // namespace

EMSCRIPTEN_BINDINGS(houses_timers)
{
    emscripten::function("housesTimerWakeUp", &WakeUp);
}

std::unique_ptr<SystemTimer> StartRealSystemTimer(int intervalMs, TickFunction tick)
{
    if (intervalMs <= 0)
        return nullptr;
    return std::make_unique<BrowserTimer>(intervalMs, std::move(tick));
}
