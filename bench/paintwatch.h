#pragma once

#include "toolkit/types.h"

#include <functional>
#include <string>

// The program's paints, watched from outside it through the window system: the program and
// its toolkit stay as they are for the measurements. Each window system's way is in
// paintwatch_<backend>.cpp.

// Calls frameDone once, after the first paint that leaves every window of the program drawn.
// Set before the main window is shown.
void WatchFirstFrame(std::function<void()> frameDone);

// Calls painted after each paint of the control that stands at place in the shown window with
// this caption, with the number of pixels the paint covered. False if there is no such control.
bool WatchPaintsOf(const std::string &caption, const TRect &place, std::function<void(long pixels)> painted);
