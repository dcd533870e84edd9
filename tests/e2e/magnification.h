#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// Whether an area of a picture of the screen is a bitmap magnified to `percent` without
// smoothing: each device pixel d showing the bitmap's pixel floor(d * 100 / percent). The bitmap
// is read from the first device pixel of each of its pixels; every other device pixel must show
// the same colour as that one. How many device pixels do not and the first; empty when none.
QString MagnificationFaults(const QImage &picture, const QRect &area, int percent);
