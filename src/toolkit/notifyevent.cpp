#include "notifyevent.h"

#include "exceptions.h"
#include "form.h"
#include "object.h"

#include <QDebug>

#include <exception>

TNotifyEvent &TNotifyEvent::operator=(Handler handler)
{
    handler_ = std::move(handler);
    return *this;
}

void TNotifyEvent::operator()(TObject *sender)
{
    if (!handler_)
        return;
    try {
        handler_(sender);
    } catch (const Exception &e) {
        ReportFailure(sender, e.Message());
        return;
    } catch (const std::exception &e) {
        ReportFailure(sender, e.what());
        return;
    } catch (...) {
        ReportFailure(sender, "Unknown error");
        return;
    }
    ReportSuccess(sender);
}

// A run ticks every 250 ms: the log gets a failure once, not at every tick that repeats it.
void TNotifyEvent::ReportFailure(TObject *sender, const std::string &message)
{
    if (message != failure_) {
        const auto *component = dynamic_cast<const TComponent *>(sender);
        const std::string source = component && !component->Name.empty() ? component->Name : "handler";
        qWarning().noquote() << QString::fromStdString(source + ": " + message);
    }
    failure_ = message;
    if (TForm *form = ParentFormOf(sender))
        form->ShowNotice(this, message);
}

void TNotifyEvent::ReportSuccess(TObject *sender)
{
    if (!failure_)
        return;
    failure_.reset();
    if (TForm *form = ParentFormOf(sender))
        form->ClearNotice(this);
}
