#pragma once

// The drawing area's picture on a scaled screen, in device pixels: nearest-neighbour, each
// device pixel d showing the bitmap's pixel floor(d / scale), so that a patch painted on its own
// holds exactly the pixels a whole repaint would put there, at any scale.

#include <QImage>
#include <QRect>

// The bitmap's pixel under device pixel d of its magnified picture.
int SourcePixel(int device, qreal scale);

// The device pixels of the magnified picture that show any of the bitmap's pixels in rect:
// the device-pixel-aligned rectangle around it, within the picture.
QRect DeviceRectOf(const QRect &rect, const QSize &bitmap, qreal scale);

// The magnified picture's pixels in deviceRect (in the picture's device pixels).
QImage MagnifiedPatch(const QImage &bitmap, const QRect &deviceRect, qreal scale);
