#include "form.h"

#include "formlayout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>

bool RequireDerivedFormResource = false;

TForm::TForm(TComponent *owner) : TControl(owner, new QWidget), notice_(new QLabel(Widget()))
{
    QPalette palette = notice_->palette();
    palette.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
    notice_->setPalette(palette);
    notice_->hide();
}

TForm::TForm(TComponent *owner, const std::string &className, const THandlerTable &handlers) : TForm(owner)
{
    if (!LoadFormLayout(*this, className, handlers) && RequireDerivedFormResource)
        throw EResNotFound("No stored layout for form class " + className);
}

std::string TForm::Caption() const
{
    return Widget()->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string &caption)
{
    Widget()->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight)
{
    Widget()->move(left, top);
    Widget()->resize(clientWidth, clientHeight);
}

void TForm::Show()
{
    Widget()->show();
}

void TForm::SetNoticeBounds(int left, int top, int width, int height)
{
    notice_->setGeometry(left, top, width, height);
}

void TForm::ShowNotice(const void *source, const std::string &text)
{
    noticeSource_ = source;
    const QString full = QString::fromStdString(text);
    notice_->setText(QFontMetrics(notice_->font()).elidedText(full, Qt::ElideRight, notice_->width()));
    notice_->setToolTip(full);
    notice_->show();
}

void TForm::ClearNotice(const void *source)
{
    if (source != noticeSource_)
        return;
    noticeSource_ = nullptr;
    notice_->hide();
    notice_->clear();
}

std::string TForm::Notice() const
{
    return noticeSource_ ? notice_->toolTip().toStdString() : std::string();
}

TForm *ParentFormOf(TObject *object)
{
    for (auto *component = dynamic_cast<TComponent *>(object); component; component = component->Owner()) {
        if (auto *form = dynamic_cast<TForm *>(component))
            return form;
    }
    return nullptr;
}
