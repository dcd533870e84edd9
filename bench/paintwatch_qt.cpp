#include "paintwatch.h"

#include "clock.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Calls back at every paint event of the widgets it watches.
class PaintFilter : public QObject {
public:
    std::function<void(QWidget *, const QRect &)> onPaint;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && onPaint)
            onPaint(static_cast<QWidget *>(watched), static_cast<QPaintEvent *>(event)->rect());
        return false;
    }
};

PaintFilter firstFrame;
PaintFilter control;

} // namespace

// A window's paint event paints its children in the same pass, and the frame is on the
// screen once that pass and its flush are done: what the event loop does next.
void WatchFirstFrame(std::function<void()> frameDone)
{
    firstFrame.onPaint = [frameDone = std::move(frameDone), fired = false](QWidget *widget, const QRect &) mutable {
        if (fired || !widget->isWindow())
            return;
        fired = true;
        // The window's width on the screen, in the screen's pixels: told after the moment is taken.
        const double width = widget->width() * widget->devicePixelRatioF();
        QTimer::singleShot(0, [frameDone, width] {
            frameDone();
            Report("first_frame_width_px", width);
        });
    };
    qApp->installEventFilter(&firstFrame);
}

bool WatchPaintsOf(const std::string &caption, const TRect &place, std::function<void(long pixels)> painted)
{
    const QRect geometry(QPoint(place.Left, place.Top), QPoint(place.Right - 1, place.Bottom - 1));
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowTitle() != QString::fromStdString(caption))
            continue;
        for (QWidget *child : window->findChildren<QWidget *>())
            if (child->geometry() == geometry) {
                control.onPaint = [painted = std::move(painted)](QWidget *, const QRect &rect) {
                    painted(long(rect.width()) * rect.height());
                };
                child->installEventFilter(&control);
                return true;
            }
    }
    return false;
}
