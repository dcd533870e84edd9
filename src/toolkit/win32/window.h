#pragma once

// What the backend's files share about windows.

#include "handles.h"

#include <windows.h>

#include <optional>

struct NativeControl;
class TControl;

// A control's window inside its parent's client area, visible; without a parent, a hidden
// window of its own.
NativeControl *CreateControlWindow(const wchar_t *className, DWORD style, DWORD extendedStyle, NativeControl *parent);

// The control a window of this backend belongs to; nullptr while it is being made or freed.
TControl *ControlOf(HWND window);
// The window of a control of this backend.
HWND WindowOf(const TControl *control);

// Registers a window class of the program's (once a name: the caller keeps the atom), with the
// arrow cursor and, where given, a background and icons; 0 if the system refuses.
ATOM RegisterWindowClass(const wchar_t *name, WNDPROC procedure, HBRUSH background = nullptr, HICON icon = nullptr,
                         HICON smallIcon = nullptr);

bool IsTopLevel(HWND window);
// Puts the frame's top-left corner at (left, top) and gives the client area this size, all in
// pixels at dpi.
void PlaceTopLevelWindow(HWND window, int left, int top, int clientWidth, int clientHeight, UINT dpi);
// Makes the window's font for dpi: the stored one scaled, or without one the system's message font
// at that dpi, at every scale alike. The font made goes into `font`.
void UseFontFor(HWND window, const std::optional<LOGFONTW> &stored, UINT dpi, GdiObject &font);
// Lays the control and the controls it owns out again at dpi: places, fonts, labels' sizes.
void LayOut(TControl &control, UINT dpi);

// Moves the window in its siblings' z-order (which is also the Tab order) to just after `after`;
// HWND_TOP for first.
void PutAfter(HWND window, HWND after);
