#pragma once

// The one place that knows the display's scale. The toolkit's places, sizes and font heights are
// stored at 96 dots per inch; a window shows them at its monitor's resolution, each length times
// dpi / 96, so that the program sees the same numbers on every screen.

#include "toolkit/placement.h"

#include <windows.h>

inline constexpr UINT storedDpi = 96;

// The system's resolution: the one every window has before Windows 10 1607.
UINT SystemDpi();
// The resolution of the monitor the window is on (Windows 10 1607 on), else the system's.
UINT DpiOfWindow(HWND window);

// A stored coordinate or length at dpi, to the nearest pixel (a half rounds up).
int Scaled(int stored, UINT dpi);
// Each edge scaled: neighbours that touch stay touching.
RECT Scaled(const RECT &stored, UINT dpi);
// A length shown at dpi in stored pixels, to the nearest one.
int Unscaled(int shown, UINT dpi);
// The stored pixel that a pixel shown at dpi lies in.
int UnscaledDown(int shown, UINT dpi);
// The fewest stored pixels that cover a length shown at dpi.
int UnscaledUp(int shown, UINT dpi);
// Every pixel at dpi that shows part of the stored rectangle.
RECT ScaledOutwards(const RECT &stored, UINT dpi);
// Every stored pixel that shows in the rectangle at dpi.
RECT UnscaledOutwards(const RECT &shown, UINT dpi);

// The font of buttons, fields and the notice at dpi: the system's message font for it.
LOGFONTW MessageFontFor(UINT dpi);
// A font stored at 96 dots per inch, at dpi.
LOGFONTW ScaledFont(LOGFONTW stored, UINT dpi);

// The window rectangle around a client area of this size at dpi, frame and title bar included.
RECT FrameAround(int clientWidth, int clientHeight, DWORD style, DWORD extendedStyle, UINT dpi);

// The frame around the window's client area at dpi, as the fitting rule takes it.
TFrameMargins FrameMarginsOf(HWND window, UINT dpi);
// The work area (the screen less its taskbar and docked bars) of the monitor nearest to `place`.
TRect WorkAreaNear(const RECT &place);
// The resolution a window is laid out at for a scale that the fitting rule chose.
UINT DpiForScale(double scale);
