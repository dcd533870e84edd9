#include "frames.h"

#include <emscripten.h>

// In frames.js.
extern "C" void houses_ask_for_frame(double untilTick) noexcept;

// What frames.js calls at each frame. The next one is asked for while a timer runs; a tick that
// drew asks for one too, which finds nothing to do when it was the last tick. A plain export, not
// an embind function: one of those called while the test build's main waits (Asyncify) would take
// over the handlers that end the test's page when main returns.
extern "C" EMSCRIPTEN_KEEPALIVE void housesFrame()
{
    DeliverDueTicks();
    ShowChangedPictures();
    if (UntilNextTick() >= 0)
        AskForFrame();
}

void AskForFrame()
{
    houses_ask_for_frame(UntilNextTick());
}
