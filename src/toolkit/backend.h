#pragma once

// What a backend provides: the one list of it. Not for the program.
//
// A backend is a folder of src/toolkit/ (qt/, win32/, web/) whose CMakeLists.txt adds its sources
// to the toolkit library and defines houses_add_program_resources(target), which puts the
// program's icon (and on Windows its manifest and version) into an executable. Everything else is
// shared: the stored layouts (storedlayout.h), the layout reader (formlayout.cpp), the handler
// boundary, the timers' rules, the canvas's drawing on the toolkit's rasteriser (rastercanvas.cpp;
// a backend that draws with its platform instead, as Windows does with GDI, implements TCanvas's
// drawing operations itself and is tested against the rasteriser), and fitting a window to its
// screen (placement.h).
//
// Its types: NativeControl (what stands behind a TControl: a widget, a window handle, an element)
// and NativeBitmap (a canvas's pixels), each defined in the backend's native.h.
//
// Its functions, by header:
//   application.h  TApplication::Initialize, RunEventLoop, HandleMessage, ProcessMessages,
//                  StopWindowSystem; WriteErrorLine
//   controls.h     TControl::TControl, ~TControl, Left, Top, Width, Height, SetBounds,
//                  ClientWidth, ClientHeight; TButton::TButton, Caption, SetCaption, Click;
//                  TEdit::TEdit, Text, SetText; TLabel::TLabel, Caption, SetCaption, SetFont,
//                  SetAutoSize, SetFocusControl, FitText
//   form.h         TForm::Caption, SetCaption, SetBounds, Show, Close, SetTabOrder,
//                  SetNoticeBounds, ShowNotice, HideNotice
//   image.h        TImage::TImage, ~TImage, SetAccessibleName, ShowCanvas
//   canvas.h       TCanvas::TCanvas, ~TCanvas, Width, Height, Pixels (and the drawing operations
//                  where the backend draws itself)
//   timerservice.h StartRealSystemTimer
//   this header    CreateFormWindow, and where the toolkit draws: PixelsOf, PixelOf
//                  (SetStartupFailureReport below is the toolkit's, for a backend's Initialize)
//
// A new control: its class in controls.h (or a header of its own), its maker in formlayout.cpp's
// table of classes, and its members in each backend's controls.cpp; docs/backends.md has the
// recipe, and one for a new platform.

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
