#pragma once

// What the Windows backend keeps behind the toolkit's opaque types.

#include "handles.h"
#include "toolkit/canvas.h"

#include <cstdint>

struct NativeControl {
    explicit NativeControl(HWND handle) : window(handle) {}

    GdiObject font;      // a label's own font; declared first, so the window that uses it goes first
    WindowHandle window;
    HWND label = nullptr;  // the label that names this control, a sibling window
    HWND notice = nullptr; // a form's notice of a failed handler, a child that goes with the form
    HWND focus = nullptr;  // the form's control that had the keyboard focus when the form was last left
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
