#pragma once

// What each backend gives the parts that need no window system, beside the methods of the
// public classes it implements. Not for the program.

#include "controls.h"
#include "raster.h"
#include "types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A new top-level window, hidden, with room for the notice of a failed handler; the form
// takes it over.
NativeControl *CreateFormWindow();

// How a failure that ends the program at start-up (a form that cannot be made) is reported:
// WriteErrorLine, unless the backend's Initialize sets a way of its own for a program that may
// have no error output. Returns the previous way.
using StartupFailureReport = void (*)(const std::string &line);
StartupFailureReport SetStartupFailureReport(StartupFailureReport report);

// Where the toolkit draws a canvas's bitmap itself (Linux, web; not Windows, where GDI draws):
// the bitmap's pixels, and a colour as the bitmap holds it.
struct NativeBitmap;
raster::Bitmap PixelsOf(NativeBitmap &bitmap);
std::uint32_t PixelOf(TColor colour);
