#pragma once

// A top-level window opened whole inside the work area of its screen (placement.h).

#include <QPoint>
#include <QSize>

class QWidget;

// Sets the scale of the screen the window opens on to the one that fits it there, and gives the
// place, in Qt's coordinates, to move it to. storedPlace and storedClient are in stored pixels.
QPoint FitToScreen(QPoint storedPlace, QSize storedClient);
