#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// Whether an area of a picture of the screen is a bitmap magnified by numerator / denominator
// (a percentage over 100, a resolution over 96 dots per inch) without smoothing: each device pixel
// d showing the bitmap's pixel floor(d * denominator / numerator). The bitmap is read from the first
// device pixel of each of its pixels; every other device pixel must show the same colour as that
// one. How many device pixels do not and the first; empty when none.
QString MagnificationFaults(const QImage &picture, const QRect &area, int numerator, int denominator = 100);

// The device pixels that show a stored rectangle magnified by numerator / denominator: its edges
// scaled, the near ones with a half rounded up, as the program puts them; the far ones with a half
// rounded down, since Qt may round such an edge either way.
QRect MagnifiedArea(const QRect &stored, int numerator, int denominator = 100);
