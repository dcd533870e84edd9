/*
 * Checks in whole numbers that a picture is an unsmoothed magnification, and computes where a
 * magnified rectangle lies. Integer division does the rounding, so no floating-point error can
 * shift a pixel; the formulas expect edges that are not negative.
 */
#include "magnification.h"

namespace {

// The first device pixel of the bitmap's pixel: ceil(pixel * numerator / denominator), in whole numbers.
int FirstDevicePixel(int pixel, int numerator, int denominator)
{
    return (pixel * numerator + denominator - 1) / denominator;
}

} // namespace

QString MagnificationFaults(const QImage &picture, const QRect &area, int numerator, int denominator)
{
    if (!picture.rect().contains(area))
        return "the area lies outside the picture";
    QString first;
    int count = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QPoint device = area.topLeft() + QPoint(x, y);
            // At 125 / 100, x = 6 shows bitmap pixel 600 / 125 = 4, whose first device pixel is
            // (500 + 99) / 100 = 5, so 6 is compared with 5.
            const QPoint shown = area.topLeft() +
                                 QPoint(FirstDevicePixel(x * denominator / numerator, numerator, denominator),
                                        FirstDevicePixel(y * denominator / numerator, numerator, denominator));
            if (picture.pixel(device) != picture.pixel(shown) && count++ == 0)
                first = QString("device pixel (%1, %2) is #%3, its pixel's first device pixel (%4, %5) #%6")
                            .arg(x)
                            .arg(y)
                            .arg(picture.pixel(device) & 0xFFFFFF, 6, 16, QChar('0'))
                            .arg(shown.x() - area.left())
                            .arg(shown.y() - area.top())
                            .arg(picture.pixel(shown) & 0xFFFFFF, 6, 16, QChar('0'));
        }
    return count == 0 ? QString() : QString("%1 faults, the first: %2").arg(count).arg(first);
}

QRect MagnifiedArea(const QRect &stored, int numerator, int denominator)
{
    // Edge 2 at 125 / 100 falls on 2.5: as a near edge it gives 600 / 200 = 3, as a far one 599 /
    // 200 = 2.
    const auto nearEdge = [&](int edge) { return (2 * edge * numerator + denominator) / (2 * denominator); };
    const auto farEdge = [&](int edge) { return (2 * edge * numerator + denominator - 1) / (2 * denominator); };
    // QRect's right and bottom are inclusive, so the edge beyond them is scaled and 1 taken off
    // again.
    return QRect(QPoint(nearEdge(stored.left()), nearEdge(stored.top())),
                 QPoint(farEdge(stored.right() + 1) - 1, farEdge(stored.bottom() + 1) - 1));
}
