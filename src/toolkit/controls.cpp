#include "controls.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TControl::TControl(TComponent *owner, QWidget *widget) : TComponent(owner), widget_(widget) {}

TControl::~TControl()
{
    // Owned controls are children of this widget: they go first, so that each frees its own.
    DestroyComponents();
    delete widget_;
}

QWidget *TControl::ParentWidget(TComponent *owner)
{
    const auto *control = dynamic_cast<TControl *>(owner);
    return control ? control->Widget() : nullptr;
}

int TControl::Left() const
{
    return widget_->x();
}

int TControl::Top() const
{
    return widget_->y();
}

int TControl::Width() const
{
    return widget_->width();
}

int TControl::Height() const
{
    return widget_->height();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    widget_->setGeometry(left, top, width, height);
}

int TControl::ClientWidth() const
{
    return widget_->width();
}

int TControl::ClientHeight() const
{
    return widget_->height();
}

TRect TControl::ClientRect() const
{
    return Rect(0, 0, ClientWidth(), ClientHeight());
}

TButton::TButton(TComponent *owner)
    : TControl(owner, new QPushButton(ParentWidget(owner))), button_(static_cast<QPushButton *>(Widget()))
{
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { OnClick(this); });
}

std::string TButton::Caption() const
{
    return button_->text().toStdString();
}

void TButton::SetCaption(const std::string &caption)
{
    button_->setText(QString::fromStdString(caption));
}

void TButton::Click()
{
    button_->click();
}

TEdit::TEdit(TComponent *owner)
    : TControl(owner, new QLineEdit(ParentWidget(owner))), edit_(static_cast<QLineEdit *>(Widget()))
{
}

std::string TEdit::Text() const
{
    return edit_->text().toStdString();
}

void TEdit::SetText(const std::string &text)
{
    edit_->setText(QString::fromStdString(text));
}

TLabel::TLabel(TComponent *owner)
    : TControl(owner, new QLabel(ParentWidget(owner))), label_(static_cast<QLabel *>(Widget()))
{
}

std::string TLabel::Caption() const
{
    return label_->text().toStdString();
}

void TLabel::SetCaption(const std::string &caption)
{
    label_->setText(QString::fromStdString(caption));
    FitText();
}

void TLabel::SetFont(const TFont &font)
{
    QFont qfont(QString::fromStdString(font.Name));
    qfont.setPixelSize(font.Height); // pixels, not points: the same size at any screen resolution
    qfont.setBold(font.Bold);
    label_->setFont(qfont);
    FitText();
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    FitText();
}

void TLabel::SetFocusControl(TControl *control)
{
    label_->setBuddy(control ? control->Widget() : nullptr);
}

void TLabel::FitText()
{
    if (autoSize_)
        label_->adjustSize();
}
