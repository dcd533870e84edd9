#include "toolkit/controls.h"

#include "native.h"

#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The backend's widget behind a control, as its own class.
template <class Widget>
Widget *WidgetOf(const TControl *control)
{
    return static_cast<Widget *>(control->Native()->widget);
}

template <class Widget>
NativeControl *NewWidget(NativeControl *parent)
{
    return new NativeControl{new Widget(ParentWidget(parent))};
}

// How far below its box a label's widget reaches. The box holds the text's line as the font's
// metrics give it, but a glyph's ink may reach further (Arial's parentheses do), and on a screen
// scaled between whole numbers the baseline and the glyphs' edges each round a device row further
// down: two rows more hold those. The label paints no background, so it hides nothing there.
int InkBelow(const QLabel &label)
{
    const QFontMetricsF metrics(label.font());
    const qreal inkBottom = metrics.ascent() + metrics.tightBoundingRect(label.text()).bottom();
    return std::max(0, static_cast<int>(std::ceil(inkBottom - metrics.height()))) + 2;
}

// Enter and the keypad's Enter press a focused button, as Space does, as they do on Windows and
// in GTK programs; Qt leaves them to a dialog's default button. A key held down presses once.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QPushButton::keyPressEvent(event);
            return;
        }
        if (!event->isAutoRepeat())
            click();
        event->accept();
    }
};

} // namespace

TControl::TControl(TComponent *owner, NativeControl *native) : TComponent(owner), native_(native) {}

TControl::~TControl()
{
    // Owned controls are children of this widget: they go first, so that each frees its own.
    DestroyComponents();
    delete native_->widget;
}

int TControl::Left() const
{
    return native_->widget->x();
}

int TControl::Top() const
{
    return native_->widget->y();
}

int TControl::Width() const
{
    return native_->widget->width();
}

int TControl::Height() const
{
    return native_->widget->height() - native_->inkBelow;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    native_->widget->setGeometry(left, top, width, height + native_->inkBelow);
}

int TControl::ClientWidth() const
{
    return native_->widget->width();
}

int TControl::ClientHeight() const
{
    return Height();
}

TButton::TButton(TComponent *owner) : TControl(owner, NewWidget<PushButton>(ParentNative(owner)))
{
    auto *button = WidgetOf<QPushButton>(this);
    QObject::connect(button, &QPushButton::clicked, button, [this] { OnClick(this); });
}

std::string TButton::Caption() const
{
    return WidgetOf<QPushButton>(this)->text().toStdString();
}

void TButton::SetCaption(const std::string &caption)
{
    WidgetOf<QPushButton>(this)->setText(QString::fromStdString(caption));
}

void TButton::Click()
{
    WidgetOf<QPushButton>(this)->click();
}

TEdit::TEdit(TComponent *owner) : TControl(owner, NewWidget<QLineEdit>(ParentNative(owner))) {}

std::string TEdit::Text() const
{
    return WidgetOf<QLineEdit>(this)->text().toStdString();
}

void TEdit::SetText(const std::string &text)
{
    WidgetOf<QLineEdit>(this)->setText(QString::fromStdString(text));
}

TLabel::TLabel(TComponent *owner) : TControl(owner, NewWidget<QLabel>(ParentNative(owner))) {}

std::string TLabel::Caption() const
{
    return WidgetOf<QLabel>(this)->text().toStdString();
}

void TLabel::SetCaption(const std::string &caption)
{
    WidgetOf<QLabel>(this)->setText(QString::fromStdString(caption));
    FitText();
}

// Text is Unicode in Qt: the character set has nothing to choose. Pitch and quality are
// wishes that fontconfig answers as it can; the family and pixel size are what count here.
void TLabel::SetFont(const TFont &font)
{
    QFont qfont(QString::fromStdString(font.Name));
    qfont.setPixelSize(font.Height); // pixels, not points: the same size at any screen resolution
    qfont.setBold(font.Bold);
    WidgetOf<QLabel>(this)->setFont(qfont);
    FitText();
}

void TLabel::SetFocusControl(TControl *control)
{
    WidgetOf<QLabel>(this)->setBuddy(control ? control->Native()->widget : nullptr);
}

// The box is the label's contents rectangle: the text stands in it as in a label of just that
// size, and the margin below it holds what the glyphs reach past it. A label that sizes itself
// takes the text's size for its box.
void TLabel::FitText()
{
    QLabel *label = WidgetOf<QLabel>(this);
    const QSize stored(Width(), Height());
    const int below = InkBelow(*label);
    Native()->inkBelow = below;
    label->setContentsMargins(0, 0, 0, below);
    const QSize box = autoSize_ ? label->sizeHint().shrunkBy(QMargins(0, 0, 0, below)) : stored;
    label->resize(box.width(), box.height() + below);
}
