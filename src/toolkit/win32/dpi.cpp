/*
 * Converts lengths, rectangles and fonts between stored pixels, counted at storedDpi, and the
 * pixels of a window or screen at a given dpi. Callers obtain that dpi from the window or the
 * system and pass it to the conversions, which keep no state of their own. Functions that older
 * Windows lacks are looked up at run time, once each, with a fallback beside each use.
 */
#include "dpi.h"

#include "handles.h"
#include "systemfunction.h"

#include <cmath>

namespace {

// A user32 function that Windows 10 1607 brought, or nullptr before it.
template <class Function>
Function User32Function(const char *name)
{
    return SystemFunction<Function>(GetModuleHandleW(L"user32.dll"), name);
}

using GetDpiForWindowFunction = UINT(WINAPI *)(HWND);
using GetDpiForSystemFunction = UINT(WINAPI *)();
using SystemParametersInfoForDpiFunction = BOOL(WINAPI *)(UINT, UINT, void *, UINT, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);

// floor(a * b / c) and its ceiling, for a, b, c that are not negative and a * b well inside 64 bits.
int DivideDown(long long a, long long b, long long c)
{
    return static_cast<int>(a * b / c);
}

// Adding c - 1 lifts any remainder to the next whole number and leaves exact quotients alone: 14 /
// 4 gives 17 / 4 = 4, 8 / 4 gives 11 / 4 = 2.
int DivideUp(long long a, long long b, long long c)
{
    return static_cast<int>((a * b + c - 1) / c);
}

} // namespace

UINT SystemDpi()
{
    static const auto forSystem = User32Function<GetDpiForSystemFunction>("GetDpiForSystem");
    if (forSystem)
        return forSystem();
    const WindowDeviceContext screen(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSX);
    return dpi > 0 ? static_cast<UINT>(dpi) : storedDpi;
}

UINT DpiOfWindow(HWND window)
{
    static const auto forWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    // No function, no window or a result of 0 all lead to the system's resolution.
    const UINT dpi = forWindow && window ? forWindow(window) : 0;
    return dpi ? dpi : SystemDpi();
}

// MulDiv rounds to nearest, halves away from zero: at one and a half times storedDpi, 3 becomes 5
// and -3 becomes -5.
int Scaled(int stored, UINT dpi)
{
    return MulDiv(stored, static_cast<int>(dpi), static_cast<int>(storedDpi));
}

// Edges are scaled, not sizes, so rectangles that touch still touch; equal widths may come out a
// pixel apart.
RECT Scaled(const RECT &stored, UINT dpi)
{
    return {Scaled(stored.left, dpi), Scaled(stored.top, dpi), Scaled(stored.right, dpi), Scaled(stored.bottom, dpi)};
}

int Unscaled(int shown, UINT dpi)
{
    return MulDiv(shown, static_cast<int>(storedDpi), static_cast<int>(dpi));
}

int UnscaledDown(int shown, UINT dpi)
{
    return DivideDown(shown, storedDpi, dpi);
}

// The fewest stored pixels that cover the length once scaled again: at one and a half times
// storedDpi, 10 gives 7, where UnscaledDown gives 6.
int UnscaledUp(int shown, UINT dpi)
{
    return DivideUp(shown, storedDpi, dpi);
}

// Coordinates here lie inside a bitmap or a window: never negative.
RECT ScaledOutwards(const RECT &stored, UINT dpi)
{
    return {DivideDown(stored.left, dpi, storedDpi), DivideDown(stored.top, dpi, storedDpi),
            DivideUp(stored.right, dpi, storedDpi), DivideUp(stored.bottom, dpi, storedDpi)};
}

RECT UnscaledOutwards(const RECT &shown, UINT dpi)
{
    return {DivideDown(shown.left, storedDpi, dpi), DivideDown(shown.top, storedDpi, dpi),
            DivideUp(shown.right, storedDpi, dpi), DivideUp(shown.bottom, storedDpi, dpi)};
}

LOGFONTW MessageFontFor(UINT dpi)
{
    static const auto forDpi = User32Function<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        return metrics.lfMessageFont;
    // Before Windows 10 1607 the system gives it at its own resolution only.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(SystemDpi()));
    return metrics.lfMessageFont;
}

LOGFONTW ScaledFont(LOGFONTW stored, UINT dpi)
{
    // A negative height keeps its sign, and so its meaning as character height; a width of 0 stays
    // 0, leaving the choice to the font mapper.
    stored.lfHeight = Scaled(stored.lfHeight, dpi);
    stored.lfWidth = Scaled(stored.lfWidth, dpi);
    return stored;
}

RECT FrameAround(int clientWidth, int clientHeight, DWORD style, DWORD extendedStyle, UINT dpi)
{
    static const auto forDpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, clientWidth, clientHeight};
    if (!forDpi || !forDpi(&frame, style, FALSE, extendedStyle, dpi))
        AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    return frame;
}

TFrameMargins FrameMarginsOf(HWND window, UINT dpi)
{
    const RECT frame = FrameAround(0, 0, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                                   static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
    // Around an empty client area the frame's edges are the margins themselves: {-8, -31, 8, 8}
    // gives 8, 31, 8, 8.
    return {-frame.left, -frame.top, frame.right, frame.bottom};
}

TRect WorkAreaNear(const RECT &place)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT area{};
    // A place off every screen still gets the nearest monitor's area; the primary monitor's serves
    // if the query fails.
    if (GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &monitor))
        area = monitor.rcWork;
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return Rect(area.left, area.top, area.right, area.bottom);
}

UINT DpiForScale(double scale)
{
    return static_cast<UINT>(std::lround(scale * storedDpi));
}
