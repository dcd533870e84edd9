// The reference for the Windows build's start-up: the program's window written straight with the
// Windows API, with nothing of the program's toolkit: its two buttons, two fields and two labels
// (BUTTON, EDIT and STATIC, in the fonts the program gives them) and the drawing area (a child
// window painting a 600 × 600 bitmap), at their stored places, under the program's manifest
// (common controls 6, aware of the screen's resolution) and scaled to it. Started, and its first
// frame seen, as bench_live startup does (paintwatch_win32.cpp), out after that frame.

#include "clock.h"
#include "paintwatch.h"

#include <windows.h>

#include <commctrl.h>

#include <cstring>

namespace {

constexpr int storedWidth = 949, storedHeight = 651, imageSide = 600;

int dpi = 96;

int Scaled(int stored)
{
    return MulDiv(stored, dpi, 96);
}

// The drawing area's bitmap, white, made once.
HDC imageDc = nullptr;

void MakeImage()
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = imageSide;
    info.bmiHeader.biHeight = -imageSide; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::memset(bits, 0xFF, std::size_t{imageSide} * imageSide * 4);
    imageDc = CreateCompatibleDC(nullptr);
    SelectObject(imageDc, bitmap);
}

LRESULT CALLBACK ImageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the bitmap covers it all
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, 0, 0, Scaled(imageSide), Scaled(imageSide), imageDc, 0, 0, imageSide, imageSide, SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND Child(HWND parent, const wchar_t *className, const wchar_t *text, DWORD style, DWORD extendedStyle, int left,
           int top, int width, int height, HFONT font)
{
    HWND child = CreateWindowExW(extendedStyle, className, text, style | WS_CHILD | WS_VISIBLE, Scaled(left),
                                 Scaled(top), Scaled(width), Scaled(height), parent, nullptr, GetModuleHandleW(nullptr),
                                 nullptr);
    if (font)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

// Buttons and fields: the system's message font at the screen's resolution, as the program takes
// it (SystemParametersInfoForDpi from Windows 10 1607 on; before it the system's own resolution,
// which is the one this window is laid out at).
HFONT ControlFont()
{
    using ForDpi = BOOL(WINAPI *)(UINT, UINT, void *, UINT, UINT);
    const auto forDpi = reinterpret_cast<ForDpi>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!forDpi || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)))
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

} // namespace

int main()
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    {
        HDC screen = GetDC(nullptr);
        dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"ReferenceWindow";
    RegisterClassW(&windowClass);
    WNDCLASSW imageClass{};
    imageClass.lpfnWndProc = ImageProcedure;
    imageClass.hInstance = instance;
    imageClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    imageClass.lpszClassName = L"ReferenceImage";
    RegisterClassW(&imageClass);

    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT frame{0, 0, Scaled(storedWidth), Scaled(storedHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Form1", style, Scaled(222), Scaled(56),
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                  nullptr);

    MakeImage();
    HFONT controlFont = ControlFont();
    HFONT labelFont = CreateFontW(-Scaled(16), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH | FF_DONTCARE,
                                  L"Arial");
    Child(window, imageClass.lpszClassName, L"", 0, 0, 40, 24, imageSide, imageSide, nullptr);
    Child(window, L"BUTTON", L"Dom na plochu", BS_PUSHBUTTON | WS_TABSTOP, 0, 653, 24, 200, 90, controlFont);
    Child(window, L"EDIT", L"", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 653, 196, 70, 23, controlFont);
    Child(window, L"EDIT", L"", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 653, 233, 70, 23, controlFont);
    Child(window, L"STATIC", L"Po\u010Det domov", SS_LEFTNOWORDWRAP, 0, 728, 200, 101, 19, labelFont);
    Child(window, L"STATIC", L"Po\u010Det okien v dome (max 3)", SS_LEFTNOWORDWRAP, 0, 728, 234, 209, 19, labelFont);
    Child(window, L"BUTTON", L"Zabielenie", BS_PUSHBUTTON | WS_TABSTOP, 0, 653, 488, 200, 90, controlFont);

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
