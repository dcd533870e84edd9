#pragma once

// What the window manager's frame will add around a top-level window, asked before the window
// is shown.

#include "toolkit/placement.h"

#include <optional>

// On X, the frame that the window manager gives a normal window (_NET_REQUEST_FRAME_EXTENTS), in
// screen pixels; nothing where no window manager says it can tell, and elsewhere.
std::optional<TFrameMargins> FrameExtentsOfNewWindow();
