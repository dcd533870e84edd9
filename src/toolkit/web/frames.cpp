#include "frames.h"

#include "framelead.h"
#include "imports.h"

#include <emscripten.h>

namespace {

bool inFrame = false;
FrameLead lead;
double lastFrameAt = -1e9; // when the last frame began
// When the frame to come was asked for: by a wait's end, or by the last frame (at its start).
double askedAfterWaitAt = -1;
double askedByFrameAt = -1;

} // namespace

// What frames.js calls at each frame, and at a hidden page's wake-up: plain exports, as every call
// of the page into the program is.
extern "C" EMSCRIPTEN_KEEPALIVE void housesFrame()
{
    const double start = emscripten_get_now();
    if (askedAfterWaitAt >= 0)
        lead.AfterWait(askedAfterWaitAt - lastFrameAt, start - askedAfterWaitAt);
    else if (askedByFrameAt >= 0)
        lead.AfterFrame(start - askedByFrameAt);
    askedAfterWaitAt = askedByFrameAt = -1;
    lastFrameAt = start;
    inFrame = true;
    DeliverDueTicks();
    ShowChangedPictures();
    inFrame = false;
    if (PlanTicks())
        askedByFrameAt = start;
}

// A visible page's wait has ended: the tick is due by the next frame now (or the page was hidden
// meanwhile, and its wake-up delivers).
extern "C" EMSCRIPTEN_KEEPALIVE void housesWake()
{
    if (houses_page_hidden()) {
        housesFrame();
        return;
    }
    const double now = emscripten_get_now();
    if (PlanTicks())
        askedAfterWaitAt = now;
}

void AskForFrame()
{
    if (!inFrame)
        houses_ask_for_frame();
}

bool PlanTicks()
{
    if (inFrame)
        return false;
    const TickSchedule::Next next = NextForTicks(houses_page_hidden(), lead.Ms());
    const bool askedAnew = next.what == TickSchedule::Next::frame && houses_ask_for_frame();
    houses_wake_after(next.what == TickSchedule::Next::wait ? next.waitMs : -1.0);
    return askedAnew;
}
