// The references for the Windows build's start-up: a minimal Win32 program, one empty window of
// the program's size and place, out after its first painted frame, seen the same way as the
// program's; with --label, the same window holding one line of text in the labels' font.

#include "clock.h"
#include "paintwatch.h"

#include <windows.h>

#include <cstring>

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void AddLabel(HWND window)
{
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH, L"Arial");
    HWND label = CreateWindowW(L"STATIC", L"Po\u010Det domov", WS_CHILD | WS_VISIBLE, 728, 200, 101, 19, window,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

} // namespace

int main(int argc, char **argv)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"MinimalWindow";
    RegisterClassW(&windowClass);

    RECT frame{0, 0, 949, 651};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowW(windowClass.lpszClassName, L"Form1", WS_OVERLAPPEDWINDOW, 222, 56,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
    if (argc > 1 && !std::strcmp(argv[1], "--label"))
        AddLabel(window);
    WatchFirstFrame([window] {
        ReportMoment("painted_at_ns", RealtimeNs());
        DestroyWindow(window);
    });
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Report("peak_rss_kib", CurrentUsage().peakKiB);
    return 0;
}
