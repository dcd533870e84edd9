#include "toolkit/form.h"

#include "native.h"
#include "notice.h"
#include "screenfit.h"
#include "toolkit/backend.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

namespace {

// A form's window, a class of its own for assistive technology to know it by.
class FormWindow : public QWidget {};

// Qt tells a plain top-level widget as a window's client area (a filler, to AT-SPI): a form's
// window is told as a window (a frame), under its caption.
QAccessibleInterface *FormWindowAccessible(const QString &, QObject *object)
{
    auto *window = dynamic_cast<FormWindow *>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

} // namespace

NativeControl *CreateFormWindow()
{
    [[maybe_unused]] static const bool told = (QAccessible::installFactory(FormWindowAccessible), true);
    auto *window = new FormWindow;
    return new NativeControl{window, CreateNotice(window)};
}

std::string TForm::Caption() const
{
    return Native()->widget->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string &caption)
{
    Native()->widget->setWindowTitle(QString::fromStdString(caption));
}

// A window opens whole on its screen, at a smaller scale than the screen's where it must.
void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight)
{
    QWidget *window = Native()->widget;
    window->move(window->isVisible() ? QPoint(left, top)
                                     : FitToScreen(QPoint(left, top), QSize(clientWidth, clientHeight)));
    window->resize(clientWidth, clientHeight);
}

void TForm::Show()
{
    Native()->widget->show();
}

void TForm::Close()
{
    Native()->widget->close();
}

void TForm::SetTabOrder(std::span<TControl *const> controls)
{
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1]->Native()->widget, controls[i]->Native()->widget);
}

void TForm::SetNoticeBounds(int left, int top, int width, int height)
{
    Native()->notice->setGeometry(left, top, width, height);
}

// One line: a long message is cut short, and the whole of it is in the tooltip. A notice that
// shows already is hidden first, so that its new message is announced as it shows again.
void TForm::ShowNotice(const std::string &text)
{
    QLabel *notice = Native()->notice;
    const QString full = QString::fromStdString(text);
    notice->hide();
    notice->setText(QFontMetrics(notice->font()).elidedText(full, Qt::ElideRight, notice->width()));
    notice->setToolTip(full);
    notice->show();
}

void TForm::HideNotice()
{
    Native()->notice->hide();
    Native()->notice->clear();
    Native()->notice->setToolTip(QString());
}
