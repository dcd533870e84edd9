// The canvas's colours in the image that Qt paints from.

#include "toolkit/canvas.h"
#include "toolkit/qt/native.h"

#include <doctest/doctest.h>

#include <QColor>

TEST_CASE("The image holds a colour's low byte as red")
{
    TCanvas canvas(10, 10);
    canvas.Brush.Color = clMaroon;
    canvas.FillRect(Rect(0, 0, 10, 10));
    const QRgb pixel = canvas.Native().image.pixel(5, 5);
    CHECK(qRed(pixel) == 128);
    CHECK(qGreen(pixel) == 0);
    CHECK(qBlue(pixel) == 0);
}
