#include "form.h"

#include "backend.h"
#include "formlayout.h"

bool RequireDerivedFormResource = false;

TForm::TForm(TComponent *owner) : TControl(owner, CreateFormWindow())
{
    Application->AddFailureListener(this);
}

TForm::~TForm()
{
    Application->RemoveFailureListener(this);
}

TForm::TForm(TComponent *owner, const std::string &className, const THandlerTable &handlers) : TForm(owner)
{
    // The delegated constructor has finished by now, so a throw here still runs ~TForm, which
    // takes the form off the listener list.
    if (!LoadFormLayout(*this, className, handlers) && RequireDerivedFormResource)
        throw EResNotFound("No stored layout for form class " + className);
}

std::string TForm::Notice() const
{
    return notice_;
}

// A failing tick repeats its failure four times a second: the notice is shown again only when
// its message changes, so that a screen reader reads each message once.
void TForm::HandlerFailed(TObject *sender, const void *handler, const std::string &message)
{
    if (ParentFormOf(sender) != this)
        return;
    const bool unchanged = noticeSource_ && message == notice_;
    noticeSource_ = handler;
    notice_ = message;
    if (!unchanged)
        ShowNotice(message);
}

// Only the handler whose failure is shown takes the notice away.
void TForm::HandlerRecovered(TObject *sender, const void *handler)
{
    if (ParentFormOf(sender) != this || handler != noticeSource_)
        return;
    noticeSource_ = nullptr;
    notice_.clear();
    HideNotice();
}

TForm *ParentFormOf(TObject *object)
{
    for (auto *component = dynamic_cast<TComponent *>(object); component; component = component->Owner()) {
        if (auto *form = dynamic_cast<TForm *>(component))
            return form;
    }
    return nullptr;
}
