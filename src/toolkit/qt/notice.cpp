#include "notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPalette>

namespace {

// The notice, a label of its own class for assistive technology to know it by.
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

QAccessibleInterface *NoticeAccessibleFor(const QString &, QObject *object)
{
    auto *notice = dynamic_cast<NoticeLabel *>(object);
    return notice ? new NoticeAccessible(notice) : nullptr;
}

} // namespace

QLabel *CreateNotice(QWidget *window)
{
    [[maybe_unused]] static const bool told = (QAccessible::installFactory(NoticeAccessibleFor), true);
    auto *notice = new NoticeLabel(window);
    QPalette palette = notice->palette();
    palette.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
    notice->setPalette(palette);
    notice->hide();
    return notice;
}
