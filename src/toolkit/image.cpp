#include "image.h"

#include "canvas.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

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

TImage::TImage(TComponent *owner)
    : TControl(owner, new ImageView(ParentWidget(owner))), view_(static_cast<ImageView *>(Widget()))
{
}

TImage::~TImage()
{
    view_->SetBitmap(nullptr);
}

TCanvas *TImage::Canvas()
{
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(Width(), Height());
        canvas_->OnChange = [view = view_](const TRect &r) {
            view->update(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        };
        view_->SetBitmap(&canvas_->Bitmap());
        view_->update();
    }
    return canvas_.get();
}
