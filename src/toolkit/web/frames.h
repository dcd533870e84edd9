#pragma once

// The page's animation frames as the program uses them: at each, before it is drawn, the timers'
// due ticks, then the pictures to their canvases, so that a frame shows what its ticks drew. A
// frame is asked for when a picture has changed and when a tick is due by the next frame; while
// the next tick is further off the page waits with a timer of the browser's instead (the rule is
// TickSchedule::Plan, with the lead that FrameLead learns from the frames). A hidden page has no
// frames: there the browser's timer is set for the tick itself and delivers it (browsers throttle
// them to about once a second).

#include "tickschedule.h"

// Asks for the next frame, once however often it is asked before it comes; within a frame, the
// frame's end sees to the next.
void AskForFrame();
// Asks for what the timers need next (TickSchedule::Plan): a frame, a wait, or nothing; true
// when it asked for a frame that had not been asked for.
bool PlanTicks();

// What a frame does, from timerservice.cpp and picture.cpp.
void DeliverDueTicks();
TickSchedule::Next NextForTicks(bool pageHidden, double leadMs);
void ShowChangedPictures();
