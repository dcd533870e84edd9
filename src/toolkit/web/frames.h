#pragma once

// The page's animation frames as the program uses them: at each, before it is drawn, the timers'
// due ticks, then the pictures to their canvases, so that a frame shows what its ticks drew. While
// a timer runs a frame is asked for after each; a hidden page has no frames, and there the
// browser's timers deliver the ticks instead (browsers throttle them to about once a second).

// Asks for the next frame (once, however often it is asked before it comes), and while the page
// is hidden for a wake-up at the next tick.
void AskForFrame();

// What a frame does, from timerservice.cpp and picture.cpp.
void DeliverDueTicks();
// Milliseconds to the next tick due (0 when one is due); negative when no timer runs.
double UntilNextTick();
void ShowChangedPictures();
