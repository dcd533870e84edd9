#include "toolkit/timerservice.h"

#include "events.h"
#include "tickgrid.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <map>

using emscripten::val;

namespace {

// The wake-ups asked for one slot: one aimed early, one at the slot's own time (see tickgrid.h).
struct WakeUps {
    val controller; // aborting it cancels both
    int coming;     // how many of them have not come yet
};

struct Ticking {
    TickGrid grid;
    TickFunction tick;
    std::map<long long, WakeUps> wakeUps; // by slot
};

// Never freed, like the page's listeners: a timer that goes as the program ends still finds it.
std::map<int, std::shared_ptr<Ticking>> &Timers()
{
    static auto *timers = new std::map<int, std::shared_ptr<Ticking>>;
    return *timers;
}

// Aborting costs about as much as a wake-up: only those still to come are cancelled.
void CancelComing(const WakeUps &wakeUps)
{
    if (wakeUps.coming > 0)
        wakeUps.controller.call<void>("abort");
}

// Asks for a slot's two wake-ups, from now; the page asks for one only when the two delays are
// the same whole milliseconds (timers.js).
void AskForSlot(int id, Ticking &timer, long long slot, double now)
{
    static ClockGrain clock;
    const int earlyDelay = timer.grid.DelayTo(slot, now, clock.EarlyAim(now));
    const int delay = timer.grid.DelayTo(slot, now);
    const val schedule = val::module_property("housesScheduleWakeUp");
    const val controller = schedule(id, static_cast<double>(slot), earlyDelay, delay);
    timer.wakeUps.insert_or_assign(slot, WakeUps{controller, earlyDelay == delay ? 1 : 2});
}

// Keeps wake-ups coming for each of the next slots; those for slots passed go. A slot whose
// wake-ups have all come before it (the clock the page reads is coarse) is asked for again: the
// one at its own time is then at least a millisecond away, so this never spins.
void AskWakeUps(int id, Ticking &timer, double now)
{
    auto &wakeUps = timer.wakeUps;
    for (auto passed = wakeUps.begin(); passed != wakeUps.end() && passed->first < timer.grid.Slot();) {
        CancelComing(passed->second);
        passed = wakeUps.erase(passed);
    }
    for (long long slot = timer.grid.Slot(); slot < timer.grid.Slot() + wakeUpsAhead; ++slot) {
        const auto asked = wakeUps.find(slot);
        if (asked == wakeUps.end() || asked->second.coming == 0)
            AskForSlot(id, timer, slot, now);
    }
}

// A wake-up ticks when the tick due has come, whichever slot it was asked for: one that comes a
// slot late serves that slot, and those asked for it then find nothing due. The next wake-ups
// are asked for before the tick runs, so a long tick does not push them back; a tick that stops
// its own timer cancels them.
void WakeUp(int id, double slot)
{
    const auto found = Timers().find(id);
    if (found == Timers().end())
        return;
    const std::shared_ptr<Ticking> timer = found->second; // outlives the timer if the tick stops it
    if (const auto asked = timer->wakeUps.find(static_cast<long long>(slot)); asked != timer->wakeUps.end())
        --asked->second.coming;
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
        for (const auto &[slot, wakeUps] : found->second->wakeUps)
            CancelComing(wakeUps);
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
