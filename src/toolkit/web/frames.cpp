#include "frames.h"

#include "imports.h"

#include <emscripten.h>

namespace {

bool inFrame = false;

} // namespace

// What frames.js calls at each frame, and at a hidden page's wake-up: plain exports, as every call
// of the page into the program is.
extern "C" EMSCRIPTEN_KEEPALIVE void housesFrame()
{
    inFrame = true;
    DeliverDueTicks();
    ShowChangedPictures();
    inFrame = false;
    PlanTicks();
}

// A visible page's wait has ended: the tick is due by the next frame now (or the page was hidden
// meanwhile, and its wake-up delivers).
extern "C" EMSCRIPTEN_KEEPALIVE void housesWake()
{
    if (houses_page_hidden())
        housesFrame();
    else
        PlanTicks();
}

void AskForFrame()
{
    if (!inFrame)
        houses_ask_for_frame();
}

void PlanTicks()
{
    if (inFrame)
        return;
    const TickSchedule::Next next = NextForTicks(houses_page_hidden());
    if (next.what == TickSchedule::Next::frame)
        houses_ask_for_frame();
    houses_wake_after(next.what == TickSchedule::Next::wait ? next.waitMs : -1.0);
}
