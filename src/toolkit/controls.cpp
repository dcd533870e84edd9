/*
 * Control logic shared by all backends, built on the members each one defines.
 */
#include "controls.h"

NativeControl *TControl::ParentNative(TComponent *owner)
{
    // Null for a null owner as well as for one that is no control.
    const auto *control = dynamic_cast<TControl *>(owner);
    return control ? control->Native() : nullptr;
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    FitText();
}

TRect TControl::ClientRect() const
{
    return Rect(0, 0, ClientWidth(), ClientHeight());
}
