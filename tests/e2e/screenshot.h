#pragma once

#include <QImage>

// The whole screen of an X server as it shows now, read straight from the server: a few
// milliseconds, where a screenshot tool's encoding took seconds on a busy machine, longer than
// the run's ticks it is to tell apart. A null image when the display cannot be reached.
QImage GrabRoot(const char *display);
