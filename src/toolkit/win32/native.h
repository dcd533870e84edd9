#pragma once

// What the Windows backend keeps behind the toolkit's opaque types.

#include "handles.h"
#include "toolkit/canvas.h"

#include <cstdint>
#include <optional>

class TControl;

// Places, sizes and font heights are kept as stored, at 96 dots per inch; the window shows them
// at its resolution (dpi.h) and is laid out again when that changes.
struct NativeControl {
    explicit NativeControl(HWND handle) : window(handle) {}

    // The fonts made for the window's resolution; declared first, so the windows that use them go first.
    GdiObject font;
    GdiObject noticeFont;
    WindowHandle window;
    UINT dpi = 96;                   // the resolution the window is laid out for
    RECT bounds{};                   // a control's stored place in its parent; a form's frame corner and client size
    std::optional<LOGFONTW> ownFont; // a label's font as stored; others use the system's message font
    bool autoSize = false;           // a label that follows its text
    RECT noticeBounds{};             // a form's notice, as stored
    HWND label = nullptr;            // the label that names this control, a sibling window
    HWND notice = nullptr;           // a form's notice of a failed handler, a child that goes with the form
    HWND focus = nullptr;            // the form's control that had the keyboard focus when the form was last left
    HMONITOR monitor = nullptr;      // the monitor a form was last fitted to
    // What the control does with a notification from its window (WM_COMMAND, via its form).
    void (*notified)(TControl &control, WORD notification) = nullptr;
};

// A 32-bit top-down DIB section selected into a memory device context, with the pen and
// brush last made for it.
struct NativeBitmap {
    GdiObject bitmap;
    GdiObject pen;
    GdiObject brush;
    TPen penMade;
    TColor brushMade = 0;
    // Declared last, so it goes first: nothing is selected into it when the objects go.
    MemoryDeviceContext dc;
    std::uint32_t *pixels = nullptr; // 0x00RRGGBB (bytes B, G, R, 0), row by row from the top
    int width = 0;
    int height = 0;
};
