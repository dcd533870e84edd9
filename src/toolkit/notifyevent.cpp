/*
 * Runs an event's handler and turns whatever it throws into a report to Application. The last
 * message is kept in failure_, which tells a repeated failure from a new one and lets the next
 * successful run announce recovery.
 */
#include "notifyevent.h"

#include "application.h"
#include "exceptions.h"
#include "repaint.h"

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
    const HandlerRunning running;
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

// A run ticks every 250 ms: the error output gets a failure once, not at every tick that repeats it.
void TNotifyEvent::ReportFailure(TObject *sender, const std::string &message)
{
    // An empty optional equals no string, so a first failure is never taken for a repeat, even
    // with an empty message.
    const bool repeated = message == failure_;
    failure_ = message;
    Application->ShowException(sender, this, message, repeated);
}

void TNotifyEvent::ReportSuccess(TObject *sender)
{
    if (!failure_)
        return;
    failure_.reset();
    Application->HandlerRecovered(sender, this);
}
