#pragma once

// What the web backend keeps behind the toolkit's opaque types: the HTML element of each control.

#include "bitmap.h"
#include "dom.h"
#include "events.h"
#include "toolkit/types.h"

#include <functional>
#include <memory>
#include <string>

struct NativeControl {
    explicit NativeControl(dom::Ref element) : element(std::move(element)) {}

    dom::Ref element; // removed from the page with the control

    // Where the control stands in its parent, in CSS pixels; for a form, its place on the screen
    // (the page shows it at its own top-left whatever that is) and its client area's size.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // An auto-sized label's size is its text's, taken from the page's layout when first asked
    // for: measured at once, each label made as the program starts forced a layout of the page.
    bool sizePending = false;

    std::unique_ptr<DomListener> click;   // a button's
    const NativeControl *label = nullptr; // the label that names this control (the form owns both)
    std::function<void()> resized;        // told after each SetBounds (an image fits its canvas then)

    // A form's: its caption, whether the page shows it, and the notice of a failed handler.
    std::string caption;
    bool shown = false;
    dom::Ref notice;

    // An image's: the bitmap its <canvas> shows once it exists, the canvas's drawing context; what
    // has changed since the canvas last got it, and whether it waits for the next frame to hand it over.
    const NativeBitmap *bitmap = nullptr;
    dom::Ref context;
    TRect changed;
    bool waiting = false;
};

// The element a new control goes into; none for a control without a window.
inline const dom::Ref *ParentElement(const NativeControl *parent)
{
    return parent ? &parent->element : nullptr;
}
