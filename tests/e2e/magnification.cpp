/*
 * Compares the picture with itself, so no reference bitmap is needed: each device pixel is mapped
 * back to its bitmap pixel, then forward to the first device pixel showing that one.
 */
#include "magnification.h"

namespace {

// The first device pixel of the bitmap's pixel: ceil(pixel * percent / 100), in whole numbers.
int FirstDevicePixel(int pixel, int percent)
{
    // Adding 99 rounds up: at 150 %, pixel 1 gives (150 + 99) / 100 = 2, as device pixels 0 and 1
    // show pixel 0.
    return (pixel * percent + 99) / 100;
}

} // namespace

QString MagnificationFaults(const QImage &picture, const QRect &area, int percent)
{
    if (!picture.rect().contains(area))
        return "the area lies outside the picture";
    QString first;
    int count = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QPoint device = area.topLeft() + QPoint(x, y);
            const QPoint shown = area.topLeft() + QPoint(FirstDevicePixel(x * 100 / percent, percent),
                                                         FirstDevicePixel(y * 100 / percent, percent));
            // The count rises only on a mismatch, and only the first one is described.
            if (picture.pixel(device) != picture.pixel(shown) && count++ == 0)
                first = QString("device pixel (%1, %2) is #%3, its pixel's first device pixel (%4, %5) #%6")
                            .arg(x).arg(y).arg(picture.pixel(device) & 0xFFFFFF, 6, 16, QChar('0'))
                            .arg(shown.x() - area.left()).arg(shown.y() - area.top())
                            .arg(picture.pixel(shown) & 0xFFFFFF, 6, 16, QChar('0'));
        }
    return count == 0 ? QString() : QString("%1 faults, the first: %2").arg(count).arg(first);
}
