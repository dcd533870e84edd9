#pragma once

// What the Qt backend keeps behind the toolkit's opaque types.

#include <QImage>

class QLabel;
class QWidget;

struct NativeControl {
    QWidget *widget;          // owned: the control frees it
    QLabel *notice = nullptr; // a form's notice of a failed handler, a child of widget
    int inkBelow = 0;         // rows the widget reaches below the control's box, for a label's glyphs
};

// The widget a new control goes into; none for a window of its own.
inline QWidget *ParentWidget(const NativeControl *parent)
{
    return parent ? parent->widget : nullptr;
}

struct NativeBitmap {
    QImage image;
};
