#include "application.h"

#include "backend.h"
#include "form.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char *programName = "houses";

TApplication theApplication;

StartupFailureReport reportStartupFailure = WriteErrorLine;

} // namespace

StartupFailureReport SetStartupFailureReport(StartupFailureReport report)
{
    const StartupFailureReport previous = reportStartupFailure;
    reportStartupFailure = report ? report : WriteErrorLine;
    return previous;
}

TApplication *Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {}

// What Run did not free (forms of a program that never ran the loop) goes here, with the
// application's components, as the process's statics go; on the web, whose loop outlives main,
// the page never gets here.
TApplication::~TApplication() = default;

void TApplication::Run()
{
    if (mainForm_) {
        mainForm_->Show();
        if (!RunEventLoop())
            return; // the forms stay for the loop that goes on
    }
    Shutdown();
}

// Forms that are still there go before the window system does.
void TApplication::Shutdown()
{
    mainForm_ = nullptr;
    DestroyComponents();
    StopWindowSystem();
}

void TApplication::ShowException(TObject *sender, const void *handler, const std::string &message, bool repeated)
{
    if (!repeated) {
        const auto *component = dynamic_cast<const TComponent *>(sender);
        const std::string source = component && !component->Name.empty() ? component->Name : "handler";
        WriteErrorLine(source + ": " + message);
    }
    // A copy: a listener may go away while it is told.
    for (TFailureListener *listener : std::vector(failureListeners_))
        listener->HandlerFailed(sender, handler, message);
}

void TApplication::HandlerRecovered(TObject *sender, const void *handler)
{
    for (TFailureListener *listener : std::vector(failureListeners_))
        listener->HandlerRecovered(sender, handler);
}

void TApplication::AddFailureListener(TFailureListener *listener)
{
    failureListeners_.push_back(listener);
}

void TApplication::RemoveFailureListener(TFailureListener *listener)
{
    std::erase(failureListeners_, listener);
}

void TApplication::Fail(const std::string &message)
{
    reportStartupFailure(std::string(programName) + ": " + message);
    Shutdown();
    std::exit(EXIT_FAILURE);
}
