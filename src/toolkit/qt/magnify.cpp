#include "magnify.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace {

// A device pixel that falls on a bitmap pixel's edge belongs to that pixel even where the
// division comes out a hair below the whole number (13 / 1.3).
constexpr double edgeTolerance = 1e-9;

// One past the last device pixel that shows bitmap pixels before `pixel`.
int FirstDevicePixel(int pixel, qreal scale)
{
    return static_cast<int>(std::ceil(pixel * scale - edgeTolerance));
}

} // namespace

int SourcePixel(int device, qreal scale)
{
    return static_cast<int>(std::floor(device / scale + edgeTolerance));
}

QRect DeviceRectOf(const QRect &rect, const QSize &bitmap, qreal scale)
{
    const QRect inside = rect & QRect(QPoint(0, 0), bitmap);
    if (inside.isEmpty())
        return {};
    return QRect(
        QPoint(FirstDevicePixel(inside.left(), scale), FirstDevicePixel(inside.top(), scale)),
        QPoint(FirstDevicePixel(inside.right() + 1, scale) - 1, FirstDevicePixel(inside.bottom() + 1, scale) - 1));
}

QImage MagnifiedPatch(const QImage &bitmap, const QRect &deviceRect, qreal scale)
{
    QImage patch(deviceRect.size(), QImage::Format_RGB32);
    QList<int> columns(deviceRect.width());
    for (int x = 0; x < deviceRect.width(); ++x)
        columns[x] = std::min(SourcePixel(deviceRect.left() + x, scale), bitmap.width() - 1);
    for (int y = 0; y < deviceRect.height(); ++y) {
        const int row = std::min(SourcePixel(deviceRect.top() + y, scale), bitmap.height() - 1);
        const auto *from = reinterpret_cast<const QRgb *>(bitmap.constScanLine(row));
        auto *to = reinterpret_cast<QRgb *>(patch.scanLine(y));
        for (int x = 0; x < deviceRect.width(); ++x)
            to[x] = from[columns[x]];
    }
    return patch;
}
