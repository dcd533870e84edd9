#include "toolkit/application.h"

#include "dom.h"
#include "events.h"
#include "imports.h"
#include "toolkit/backend.h"

#include <emscripten.h>

namespace {

// A page has no one to read its console: a failed start also says so on the page, where the
// window would have been, for the user and for their screen reader.
void ReportStartupFailure(const std::string &line)
{
    WriteErrorLine(line);
    houses_report_startup_failure(line.c_str());
}

// The page that carries the program tells it what went on before the program ran (typing, presses
// in the window written into the page) through these, where it has them.
void TellPage(const char *hook)
{
    houses_tell_page(hook);
}

} // namespace

void TApplication::Initialize()
{
    TellPage("housesTakeOver");
    dom::PageBox();
    SetStartupFailureReport(ReportStartupFailure);
}

// The browser's own event loop runs the handlers once main has returned to it: Run leaves the
// forms as they are, and the runtime stays (-sEXIT_RUNTIME=0). main returns rather than throwing
// its way out (emscripten_exit_with_live_runtime), whose unwinding through the program's frames
// held the start back (bench/HISTORY.md).
bool TApplication::RunEventLoop()
{
    TellPage("housesStarted");
    return false;
}

// The page stays as it is: there is no window system to stop.
void TApplication::StopWindowSystem() {}

// Only the test build can wait here: Asyncify lets it yield to the browser, which then delivers
// ticks and events. The program itself never waits, as the browser delivers them once a handler
// returns.
void TApplication::HandleMessage()
{
#ifdef HOUSES_WEB_YIELD
    const unsigned long before = Deliveries();
    while (Deliveries() == before)
        emscripten_sleep(1);
#endif
}

void TApplication::ProcessMessages()
{
#ifdef HOUSES_WEB_YIELD
    emscripten_sleep(0);
#endif
}

// The browser's console is the page's error output.
void WriteErrorLine(const std::string &line)
{
    dom::ConsoleError(line);
}
