#include "paintwatch.h"

#include "clock.h"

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
long paintedWidth = 0;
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
    if (GetAncestor(window, GA_ROOT) == window) {
        windowPainted = true;
        RECT client{};
        GetClientRect(window, &client);
        paintedWidth = client.right;
    }
    if (windowPainted && !PaintPending()) {
        const auto done = std::move(frameDone);
        frameDone = nullptr;
        done();
        // The window's width on the screen, in the screen's pixels: told after the moment is taken.
        Report("first_frame_width_px", paintedWidth);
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

// The resolution the window is shown at (Windows 10 1607 on; 96 before, where a place is not scaled).
UINT DpiOf(HWND window)
{
    using ForWindow = UINT(WINAPI *)(HWND);
    static const auto forWindow = reinterpret_cast<ForWindow>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT dpi = forWindow ? forWindow(window) : 0;
    return dpi ? dpi : 96;
}

// The place is stored at 96 dots per inch: the control stands there scaled to its window's resolution.
BOOL CALLBACK CheckChild(HWND child, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    const int dpi = static_cast<int>(DpiOf(child));
    const RECT &stored = search->place;
    const RECT scaled{MulDiv(stored.left, dpi, 96), MulDiv(stored.top, dpi, 96), MulDiv(stored.right, dpi, 96),
                      MulDiv(stored.bottom, dpi, 96)};
    if (EqualRect(&rect, &stored) || EqualRect(&rect, &scaled)) {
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
