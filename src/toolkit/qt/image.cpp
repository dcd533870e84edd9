#include "toolkit/image.h"

#include "magnify.h"
#include "native.h"
#include "toolkit/canvas.h"
#include "toolkit/repaint.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

// The device pixel where a corner lands, a half rounded up as Qt rounds the widget's place when it
// shows it. The painter's transform carries the corner with an error of a few ten-thousandths
// (24 pixels at 154 dpi come out 38.4998, not 38.5), which must not round it the other way.
QPoint DevicePixel(QPointF corner)
{
    constexpr double error = 1.0 / 64;
    return QPoint(static_cast<int>(std::floor(corner.x() + 0.5 + error)),
                  static_cast<int>(std::floor(corner.y() + 0.5 + error)));
}

class ImageView : public QWidget {
public:
    explicit ImageView(QWidget *parent) : QWidget(parent)
    {
        // The picture stays where it is when the window grows: only new parts need painting.
        setAttribute(Qt::WA_StaticContents);
    }

    void SetBitmap(const QImage *bitmap)
    {
        bitmap_ = bitmap;
        // The bitmap covers the whole control: nothing behind it needs painting first.
        setAttribute(Qt::WA_OpaquePaintEvent, bitmap_ && bitmap_->size() == size());
    }

    // On a screen at a fractional scale Qt rounds a repainted rectangle to device pixels, for
    // what it paints (each edge) and for what it shows (the corner and the size), up to 1.5 device
    // pixels short of the device pixels that show the changed pixels: three pixels around it are
    // repainted too, so that every one of those is among the ones painted and shown.
    void Changed(const QRect &rect)
    {
        const qreal scale = devicePixelRatioF();
        update(scale == std::floor(scale) ? rect : rect.adjusted(-3, -3, 3, 3));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!bitmap_)
            return;
        QPainter painter(this);
        const qreal scale = devicePixelRatioF();
        if (scale == std::floor(scale)) { // whole device pixels a pixel: Qt's own drawing is exact
            const QRect dirty = event->rect();
            painter.drawImage(dirty, *bitmap_, dirty);
            return;
        }
        // Magnified here rather than by Qt, whose sampling at a fractional scale depends on where a
        // repainted rectangle starts, so that a partial repaint leaves what a whole one would.
        // Drawn in device pixels, from the device pixel where Qt puts the widget's corner.
        const QTransform toDevice = painter.deviceTransform();
        const QPoint origin = DevicePixel(toDevice.map(QPointF(0, 0)));
        painter.setWorldTransform(toDevice.inverted());
        const QRect whole = DeviceRectOf(bitmap_->rect(), bitmap_->size(), scale);
        // A device pixel more all round: Qt's rounding of the repainted area may reach it.
        const QRect patch = DeviceRectOf(event->rect(), bitmap_->size(), scale).adjusted(-1, -1, 1, 1) & whole;
        if (!patch.isEmpty())
            painter.drawImage(origin + patch.topLeft(), MagnifiedPatch(*bitmap_, patch, scale));
    }

private:
    const QImage *bitmap_ = nullptr;
};

// Qt tells a plain widget as a filler: the drawing area is told as an image, under its name.
QAccessibleInterface *ImageViewAccessible(const QString &, QObject *object)
{
    auto *view = dynamic_cast<ImageView *>(object);
    return view ? new QAccessibleWidget(view, QAccessible::Graphic) : nullptr;
}

ImageView *ViewOf(const TImage *image)
{
    return static_cast<ImageView *>(image->Native()->widget);
}

} // namespace

TImage::TImage(TComponent *owner) : TControl(owner, new NativeControl{new ImageView(ParentWidget(ParentNative(owner)))})
{
    [[maybe_unused]] static const bool told = (QAccessible::installFactory(ImageViewAccessible), true);
}

TImage::~TImage()
{
    ViewOf(this)->SetBitmap(nullptr);
}

void TImage::SetAccessibleName(const std::string &name)
{
    ViewOf(this)->setAccessibleName(QString::fromStdString(name));
}

void TImage::ShowCanvas()
{
    ImageView *view = ViewOf(this);
    // Goes with the canvas, before the view.
    canvas_->OnChange = GatheringRepaints(
        [view](const TRect &r) { view->Changed(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top)); });
    view->SetBitmap(&canvas_->Native().image);
    view->update();
}
