#include "toolkit/image.h"

#include "toolkit/canvas.h"
#include "native.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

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

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!bitmap_)
            return;
        QPainter painter(this);
        const QRect dirty = event->rect();
        painter.drawImage(dirty, *bitmap_, dirty);
    }

private:
    const QImage *bitmap_ = nullptr;
};

ImageView *ViewOf(const TImage *image)
{
    return static_cast<ImageView *>(image->Native()->widget);
}

} // namespace

TImage::TImage(TComponent *owner)
    : TControl(owner, new NativeControl{new ImageView(ParentWidget(ParentNative(owner)))})
{
}

TImage::~TImage()
{
    ViewOf(this)->SetBitmap(nullptr);
}

void TImage::SetAccessibleName(const std::string &name)
{
    ViewOf(this)->setAccessibleName(QString::fromStdString(name));
}

TCanvas *TImage::Canvas()
{
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(Width(), Height());
        ImageView *view = ViewOf(this);
        canvas_->OnChange = [view](const TRect &r) { view->update(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); };
        view->SetBitmap(&canvas_->Native().image);
        view->update();
    }
    return canvas_.get();
}
