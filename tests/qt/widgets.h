#pragma once

#include "toolkit/controls.h"
#include "toolkit/qt/native.h"

#include <QWidget>

// The Qt widget behind a control.
inline QWidget *WidgetOf(const TControl *control)
{
    return control->Native()->widget;
}
