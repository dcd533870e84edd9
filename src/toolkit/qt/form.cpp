#include "toolkit/form.h"

#include "toolkit/backend.h"
#include "native.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace {

// A form's window, a class of its own for assistive technology to know it by.
class FormWindow : public QWidget {};

// The notice of a failed handler, a label of its own class for the same reason.
class NoticeLabel : public QLabel {
public:
    using QLabel::QLabel;
    // The whole message: the label may show it cut short.
    QString Message() const { return toolTip(); }
};

// The notice as a notification: a screen reader (Orca) speaks a notification when it shows,
// where it ignores a label that shows or changes its name. Its text is the program's own
// message, in English inside a Slovak program: the text's language attribute says so, which
// Orca reads to choose its voice's language.
class NoticeAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit NoticeAccessible(NoticeLabel *notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text which) const override
    {
        return which == QAccessible::Name ? Message() : QAccessibleWidget::text(which);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface: the whole message, read-only, nothing selected, no caret.
    QString text(int startOffset, int endOffset) const override
    {
        return Message().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Message().size()); }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QStringLiteral("language:en;");
    }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}

private:
    QString Message() const { return static_cast<NoticeLabel *>(widget())->Message(); }
};

// Qt tells a plain top-level widget as a window's client area (a filler, to AT-SPI): a form's
// window is told as a window (a frame), under its caption.
// The notice is told as a notification.
QAccessibleInterface *FormWindowAccessible(const QString &, QObject *object)
{
    if (auto *window = dynamic_cast<FormWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto *notice = dynamic_cast<NoticeLabel *>(object))
        return new NoticeAccessible(notice);
    return nullptr;
}

} // namespace

NativeControl *CreateFormWindow()
{
    [[maybe_unused]] static const bool told = (QAccessible::installFactory(FormWindowAccessible), true);
    auto *window = new FormWindow;
    auto *notice = new NoticeLabel(window);
    QPalette palette = notice->palette();
    palette.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
    notice->setPalette(palette);
    notice->hide();
    return new NativeControl{window, notice};
}

std::string TForm::Caption() const
{
    return Native()->widget->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string &caption)
{
    Native()->widget->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight)
{
    Native()->widget->move(left, top);
    Native()->widget->resize(clientWidth, clientHeight);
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
