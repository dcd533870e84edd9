// A form's window: its frame around the stored client area, Tab order, closing and notice.

#include "nativewindow.h"
#include "toolkit/forms/testform.h"

#include "support/eventloop.h"

#include <doctest/doctest.h>

#include <vector>

namespace {

struct TestFormFixture {
    TestFormFixture() { RequireDerivedFormResource = true; }

    TTestForm form{nullptr};
    HWND window = WindowOf(&form);
};

// Takes a quit message out of the queue, if there is one.
bool QuitWasPosted()
{
    MSG message;
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

// The windows that raised an alert, as a screen reader's WinEvent hook hears them.
std::vector<HWND> alerts;

void CALLBACK HearAlert(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (event == EVENT_SYSTEM_ALERT && object == OBJID_CLIENT && child == CHILDID_SELF)
        alerts.push_back(window);
}

// A hook for alerts raised in this process, out of context as a screen reader's own is: its
// calls come through the thread's message loop.
struct AlertHook {
    AlertHook()
    {
        alerts.clear();
        hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, HearAlert, GetCurrentProcessId(), 0,
                               WINEVENT_OUTOFCONTEXT);
    }
    ~AlertHook() { UnhookWinEvent(hook); }
    HWINEVENTHOOK hook;
};

} // namespace

// The frame's top-left corner is the stored place; the client area inside it has the stored size.
TEST_CASE_FIXTURE(TestFormFixture, "The frame stands at the stored place around a client area of the stored size")
{
    RECT frame{};
    GetWindowRect(window, &frame);
    CHECK(frame.left == 10);
    CHECK(frame.top == 20);
    RECT client{};
    GetClientRect(window, &client);
    CHECK(client.right == 400);
    CHECK(client.bottom == 300);
    POINT clientOrigin{0, 0};
    ClientToScreen(window, &clientOrigin);
    CHECK(clientOrigin.x > frame.left); // the border lies outside the client area
    CHECK(clientOrigin.y > frame.top);  // and so does the title bar
    CHECK(frame.right - clientOrigin.x >= 400);
    CHECK(frame.bottom - clientOrigin.y >= 300);
}

TEST_CASE_FIXTURE(TestFormFixture, "Tab goes through the stored tab order, not the creation order")
{
    CHECK(GetNextDlgTabItem(window, WindowOf(form.Working), FALSE) == WindowOf(form.Failing));
    CHECK(GetNextDlgTabItem(window, WindowOf(form.Failing), FALSE) == WindowOf(form.Field));
    CHECK(GetNextDlgTabItem(window, WindowOf(form.Field), FALSE) == WindowOf(form.Working));
    CHECK(GetNextDlgTabItem(window, nullptr, FALSE) == WindowOf(form.Working));
}

TEST_CASE_FIXTURE(TestFormFixture, "The controls are the system's own, in Unicode")
{
    CHECK(ClassNameOf(WindowOf(form.Working)) == L"Button");
    CHECK(ClassNameOf(WindowOf(form.Field)) == L"Edit");
    CHECK(IsWindowUnicode(window));
    CHECK(IsWindowUnicode(WindowOf(form.Field)));
    wchar_t caption[32] = {};
    GetWindowTextW(window, caption, 32);
    CHECK(std::wstring(caption) == L"Zkúška č. 1");
}

// The main window is the first form made; another form only hides when it is closed.
TEST_CASE_FIXTURE(TestFormFixture, "Closing the main window ends the event loop")
{
    TTestForm other(nullptr);
    form.Show();
    other.Show();
    SendMessageW(WindowOf(&other), WM_CLOSE, 0, 0);
    CHECK(!IsWindowVisible(WindowOf(&other)));
    CHECK(!QuitWasPosted());

    SendMessageW(window, WM_CLOSE, 0, 0);
    CHECK(!IsWindowVisible(window));
    CHECK(QuitWasPosted());
    CHECK(IsWindow(window)); // freed with the form, after the loop
}

TEST_CASE_FIXTURE(TestFormFixture, "A failed handler's notice is a hidden static control until shown")
{
    HWND notice = form.Native()->notice;
    REQUIRE(notice);
    CHECK(ClassNameOf(notice) == L"Static");
    CHECK(!IsWindowVisible(notice));
    const LONG style = GetWindowLongW(notice, GWL_STYLE);
    CHECK((style & SS_ENDELLIPSIS) == SS_ENDELLIPSIS);
    CHECK((style & SS_NOPREFIX) == SS_NOPREFIX);

    form.Show();
    form.Failing->Click();
    CHECK(IsWindowVisible(notice));
    wchar_t text[64] = {};
    GetWindowTextW(notice, text, 64);
    CHECK(std::wstring(text) == L"first failure");

    form.failure.clear();
    form.Failing->Click();
    CHECK(!IsWindowVisible(notice));
}

// What a screen reader hears can't be seen here: the alert it listens for is.
TEST_CASE_FIXTURE(TestFormFixture, "The notice raises an alert when it shows and when its message changes")
{
    AlertHook hook;
    REQUIRE(hook.hook);
    HWND notice = form.Native()->notice;
    form.Show();
    form.Failing->Click();
    REQUIRE(RunEventLoopUntil([] { return !alerts.empty(); }, 5000));
    CHECK(alerts == std::vector<HWND>{notice});

    // The same failure again raises nothing; a new message raises a second alert. The hook hears
    // the events in the order they were raised: the test's own, from the window, marks the point
    // the repeated failure's alert would come before.
    form.Failing->Click();
    NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, CHILDID_SELF);
    form.failure = "second failure";
    form.Failing->Click();
    REQUIRE(RunEventLoopUntil([] { return alerts.size() >= 3; }, 5000));
    CHECK(alerts == std::vector<HWND>{notice, window, notice});
}

TEST_CASE_FIXTURE(TestFormFixture, "A click on the button calls its handler once")
{
    form.Show();
    SendMessageW(WindowOf(form.Working), BM_CLICK, 0, 0);
    CHECK(form.completedSteps == 1);
}

// WM_COMMAND names the window it comes from in lParam, and any window can send it: only the
// form's own buttons are clicked. Each foreign window here keeps a pointer to a real button of the
// form in its user data, so that a form that trusted it would click that button.
TEST_CASE_FIXTURE(TestFormFixture, "A click message from a window that is not one of the form's buttons clicks nothing")
{
    form.Show();
    TTestForm other(nullptr);
    struct Case {
        const char *from;
        HWND window;
        bool owned; // made here, destroyed here
    };
    const Case cases[] = {
        {"a top-level window of another class",
         CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), true},
        {"a child of the form of another class",
         CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, window, nullptr, nullptr, nullptr), true},
        {"a button of another form", WindowOf(other.Working), false},
    };
    for (const Case &c : cases) {
        const auto &[from, foreign, owned] = c;
        CAPTURE(c.from);
        REQUIRE(foreign);
        const LONG_PTR userData = GetWindowLongPtrW(foreign, GWLP_USERDATA);
        SetWindowLongPtrW(foreign, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form.Working));
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(WindowOf(form.Working)), BN_CLICKED),
                     reinterpret_cast<LPARAM>(foreign));
        CHECK(form.completedSteps == 0);
        CHECK(other.completedSteps == 0);
        SetWindowLongPtrW(foreign, GWLP_USERDATA, userData);
        if (owned)
            DestroyWindow(foreign);
    }
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(WindowOf(form.Working)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(WindowOf(form.Working)));
    CHECK(form.completedSteps == 1); // the form's own button still is
}
