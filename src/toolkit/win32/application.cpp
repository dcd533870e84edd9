#include "toolkit/application.h"

#include "erroroutput.h"
#include "formwindow.h"
#include "toolkit/backend.h"

#include <commctrl.h>

namespace {

// Marks where the messages that were there when ProcessMessages began end.
constexpr UINT endOfBatch = WM_APP + 1;

// Tab, Shift+Tab, Enter, Escape and the arrow keys move between a form's controls as in a dialog.
void Deliver(MSG &message)
{
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && IsFormWindow(root) && IsDialogMessageW(root, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// The quit message is left for the event loop that runs the program, which ends on it.
bool DeliverUnlessQuit(MSG &message)
{
    if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    Deliver(message);
    return true;
}

} // namespace

void TApplication::Initialize()
{
    // Buttons and fields in the look of version 6 of the common controls, which the manifest asks for.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // Started by double-click the program has no error output: a failed start shows in a message box.
    SetStartupFailureReport(ReportStartupFailure);
}

bool TApplication::RunEventLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        Deliver(message);
    return true;
}

// Windows frees a thread's windows with it: nothing is left to stop once the forms are gone.
void TApplication::StopWindowSystem() {}

void TApplication::HandleMessage()
{
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    ProcessMessages();
}

// Only what is there when the call begins: ticks that keep coming while a slow handler runs
// would otherwise keep it from returning. Posted messages come out of the queue before input
// and painting, so those are delivered after the mark.
void TApplication::ProcessMessages()
{
    PostThreadMessageW(GetCurrentThreadId(), endOfBatch, 0, 0);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == endOfBatch && !message.hwnd)
            break;
        if (!DeliverUnlessQuit(message))
            return;
    }
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT | PM_QS_PAINT))
        if (!DeliverUnlessQuit(message))
            return;
}
