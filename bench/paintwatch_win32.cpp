#include "paintwatch.h"

#include <windows.h>

#include <string>

namespace {

// A paint is seen as it comes: from the queue, as the event loop takes it (a WH_GETMESSAGE
// hook on the program's thread), or sent straight to the window, as UpdateWindow does (a
// WH_CALLWNDPROC hook). A message posted then comes out of the queue after that paint has been
// delivered, and before any later paint, since posted messages go first.
constexpr UINT afterPaint = WM_APP + 100;

HHOOK takenHook = nullptr;
HHOOK sentHook = nullptr;
HWND messenger = nullptr;
std::function<void()> frameDone;
bool windowPainted = false;
HWND watched = nullptr;
std::function<void(long)> watchedPainted;

bool PaintPending()
{
    return HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT;
}

void PaintComing(HWND window)
{
    long pixels = 0;
    RECT update{};
    if (window == watched && GetUpdateRect(window, &update, FALSE))
        pixels = long(update.right - update.left) * (update.bottom - update.top);
    PostMessageW(messenger, afterPaint, reinterpret_cast<WPARAM>(window), pixels);
}

LRESULT CALLBACK Taken(int code, WPARAM removal, LPARAM data)
{
    const auto *message = reinterpret_cast<const MSG *>(data);
    if (code == HC_ACTION && removal == PM_REMOVE && message->message == WM_PAINT)
        PaintComing(message->hwnd);
    return CallNextHookEx(takenHook, code, removal, data);
}

LRESULT CALLBACK Sent(int code, WPARAM fromThisThread, LPARAM data)
{
    const auto *message = reinterpret_cast<const CWPSTRUCT *>(data);
    if (code == HC_ACTION && message->message == WM_PAINT)
        PaintComing(message->hwnd);
    return CallNextHookEx(sentHook, code, fromThisThread, data);
}

void Painted(HWND window, long pixels)
{
    if (window == watched && watchedPainted)
        watchedPainted(pixels);
    if (!frameDone)
        return;
    windowPainted = windowPainted || GetAncestor(window, GA_ROOT) == window;
    if (windowPainted && !PaintPending()) {
        const auto done = std::move(frameDone);
        frameDone = nullptr;
        done();
    }
}

LRESULT CALLBACK Messenger(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != afterPaint)
        return DefWindowProcW(window, message, wParam, lParam);
    Painted(reinterpret_cast<HWND>(wParam), static_cast<long>(lParam));
    return 0;
}

void StartWatching()
{
    if (takenHook)
        return;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Messenger;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"BenchPaintWatch";
    RegisterClassW(&windowClass);
    messenger = CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              windowClass.hInstance, nullptr);
    takenHook = SetWindowsHookExW(WH_GETMESSAGE, Taken, nullptr, GetCurrentThreadId());
    sentHook = SetWindowsHookExW(WH_CALLWNDPROC, Sent, nullptr, GetCurrentThreadId());
}

struct Search {
    std::wstring caption;
    RECT place;
    HWND found = nullptr;
};

BOOL CALLBACK CheckChild(HWND child, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    if (EqualRect(&rect, &search->place)) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CheckWindow(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    wchar_t caption[256] = L"";
    GetWindowTextW(window, caption, 256);
    if (IsWindowVisible(window) && search->caption == caption)
        EnumChildWindows(window, CheckChild, data);
    return search->found == nullptr;
}

} // namespace

void WatchFirstFrame(std::function<void()> done)
{
    StartWatching();
    frameDone = std::move(done);
    windowPainted = false;
}

bool WatchPaintsOf(const std::string &caption, const TRect &place, std::function<void(long pixels)> painted)
{
    StartWatching();
    Search search{std::wstring(caption.begin(), caption.end()), {place.Left, place.Top, place.Right, place.Bottom}};
    EnumThreadWindows(GetCurrentThreadId(), CheckWindow, reinterpret_cast<LPARAM>(&search));
    watched = search.found;
    watchedPainted = std::move(painted);
    return watched != nullptr;
}
