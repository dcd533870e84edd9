#include "toolkit/form.h"

#include "dpi.h"
#include "formwindow.h"
#include "native.h"
#include "text.h"
#include "toolkit/backend.h"
#include "window.h"

#include <algorithm>

namespace {

constexpr wchar_t formClassName[] = L"HousesForm";
constexpr int programIconId = 1; // the icon resource that the program's resource script gives it
constexpr COLORREF noticeColour = RGB(0xA0, 0x00, 0x00);

// The first form window made that still exists; closing it ends the event loop.
HWND mainWindow = nullptr;

TForm *FormOf(HWND window)
{
    return dynamic_cast<TForm *>(ControlOf(window));
}

void CloseFormWindow(HWND window)
{
    ShowWindow(window, SW_HIDE);
    if (window == mainWindow)
        PostQuitMessage(0);
}

// The notice is dark red on the window's own background.
LRESULT ColourNotice(HDC dc)
{
    SetTextColor(dc, noticeColour);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

bool IsNotice(HWND form, HWND window)
{
    const TForm *owner = FormOf(form);
    return owner && window && window == owner->Native()->notice;
}

// A plain window does not keep its keyboard focus when it is left and activated again, as a
// dialog does: it remembers the focused control itself, or gives the focus to the first in Tab order.
void RememberFocus(HWND form)
{
    HWND focused = GetFocus();
    if (TForm *owner = FormOf(form); owner && focused && IsChild(form, focused))
        owner->Native()->focus = focused;
}

void RestoreFocus(HWND form)
{
    const TForm *owner = FormOf(form);
    HWND target = owner ? owner->Native()->focus : nullptr;
    if (!target || !IsChild(form, target) || !IsWindowVisible(target) || !IsWindowEnabled(target))
        target = GetNextDlgTabItem(form, nullptr, FALSE);
    if (target)
        SetFocus(target);
}

// WM_COMMAND may name any window, of this process or another, whose user data is no control of
// ours (the timers' message-only windows keep a timer there): only this window's own children
// count, and only a control whose window is the one named.
TControl *OwnControl(HWND form, HWND window)
{
    DWORD process = 0;
    if (!IsChild(form, window) || GetParent(window) != form || !GetWindowThreadProcessId(window, &process) ||
        process != GetCurrentProcessId())
        return nullptr;
    TControl *control = ControlOf(window);
    return control && WindowOf(control) == window ? control : nullptr;
}

// A control's notification goes to the control it belongs to; false where none takes it.
bool Notify(HWND form, HWND window, WORD notification)
{
    TControl *control = OwnControl(form, window);
    if (!control || !control->Native()->notified)
        return false;
    control->Native()->notified(*control, notification);
    return true;
}

// The notice at its stored place and in the message font, at the form's resolution.
void LayOutNotice(NativeControl &form)
{
    const RECT place = Scaled(form.noticeBounds, form.dpi);
    SetWindowPos(form.notice, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    UseFontFor(form.notice, std::nullopt, form.dpi, form.noticeFont);
}

// The system keeps a window no larger than the screen unless told otherwise; the stored client
// area at a large scale may be larger than a small screen, and must stay whole nonetheless.
void AllowStoredSize(HWND window, MINMAXINFO &limits)
{
    const TForm *form = FormOf(window);
    if (!form)
        return;
    const NativeControl &native = *form->Native();
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT client{};
    GetClientRect(window, &client);
    const int width = Scaled(native.bounds.right - native.bounds.left, native.dpi);
    const int height = Scaled(native.bounds.bottom - native.bounds.top, native.dpi);
    limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, frame.right - frame.left - client.right + width);
    limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y,
                                             frame.bottom - frame.top - client.bottom + height);
}

// The form and its controls laid out at dpi, unless they already are.
void UseDpi(TForm &form, UINT dpi)
{
    NativeControl &native = *form.Native();
    if (native.dpi == dpi)
        return;
    LayOut(form, dpi);
    LayOutNotice(native);
}

// The window went to a screen of another resolution: its client area takes its size in stored
// pixels at the largest scale up to that screen's that fits its work area, its frame near where
// Windows suggests, inside that work area; its controls are laid out again.
void ChangeResolution(HWND window, UINT dpi, const RECT &suggested)
{
    TForm *form = FormOf(window);
    if (!form) {
        SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const int width = form->ClientWidth();
    const int height = form->ClientHeight();
    const TRect workArea = WorkAreaNear(suggested);
    const TFrameMargins frame = FrameMarginsOf(window, dpi);
    const double scale = FitScale(width, height, double(dpi) / storedDpi, workArea, frame);
    const TPoint place = PlaceInside({suggested.left, suggested.top}, FrameSize(width, height, scale, frame), workArea);
    const UINT layoutDpi = DpiForScale(scale);
    UseDpi(*form, layoutDpi);
    PlaceTopLevelWindow(window, place.x, place.y, Scaled(width, layoutDpi), Scaled(height, layoutDpi), dpi);
    form->Native()->monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Dragged onto a monitor of the same resolution but another work area, the window is fitted to
// that one as to a monitor of another resolution.
void FitToNewMonitor(HWND window)
{
    const TForm *form = FormOf(window);
    if (!form || MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST) == form->Native()->monitor)
        return;
    RECT frame{};
    GetWindowRect(window, &frame);
    ChangeResolution(window, DpiOfWindow(window), frame);
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (lParam && Notify(window, reinterpret_cast<HWND>(lParam), HIWORD(wParam)))
            return 0;
        break;
    case WM_GETMINMAXINFO:
        DefWindowProcW(window, message, wParam, lParam);
        AllowStoredSize(window, *reinterpret_cast<MINMAXINFO *>(lParam));
        return 0;
    case WM_DPICHANGED:
        ChangeResolution(window, HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_EXITSIZEMOVE:
        FitToNewMonitor(window);
        break;
    case WM_CTLCOLORSTATIC:
        if (IsNotice(window, reinterpret_cast<HWND>(lParam)))
            return ColourNotice(reinterpret_cast<HDC>(wParam));
        break;
    case WM_CLOSE:
        CloseFormWindow(window);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            RememberFocus(window);
        break;
    case WM_SETFOCUS:
        RestoreFocus(window);
        return 0;
    case WM_NCDESTROY:
        if (window == mainWindow)
            mainWindow = nullptr;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The program's icon at the size of that system metric, where the executable carries one.
HICON ProgramIcon(int widthMetric, int heightMetric)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(programIconId), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), 0));
}

// With the program's icon, where the executable carries one; the system's default otherwise.
ATOM FormClass()
{
    static const ATOM atom = RegisterWindowClass(
        formClassName, FormProcedure, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), ProgramIcon(SM_CXICON, SM_CYICON),
        ProgramIcon(SM_CXSMICON, SM_CYSMICON));
    return atom;
}

// One line in the window, cut short with an ellipsis when it is too long; hidden until shown.
HWND CreateNotice(HWND form)
{
    return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS | SS_NOPREFIX, 0, 0, 0, 0,
                           form, nullptr, GetModuleHandleW(nullptr), nullptr);
}

} // namespace

NativeControl *CreateFormWindow()
{
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, MAKEINTATOM(FormClass()), L"",
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        throw EOutOfResources("Error creating window");
    auto native = std::make_unique<NativeControl>(window);
    native->dpi = DpiOfWindow(window);
    native->notice = CreateNotice(window);
    if (!native->notice)
        throw EOutOfResources("Error creating window");
    UseFontFor(native->notice, std::nullopt, native->dpi, native->noticeFont);
    if (!mainWindow)
        mainWindow = window;
    return native.release();
}

bool IsFormWindow(HWND window)
{
    return GetClassLongPtrW(window, GCW_ATOM) == FormClass();
}

std::string TForm::Caption() const
{
    return TextOf(WindowOf(this));
}

void TForm::SetCaption(const std::string &caption)
{
    SetTextOf(WindowOf(this), caption);
}

// The window opens whole inside the work area of its monitor, at the largest scale up to the
// monitor's that fits (placement.h); its frame is the monitor's, at the monitor's resolution.
void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight)
{
    NativeControl &native = *Native();
    native.bounds = {left, top, left + clientWidth, top + clientHeight};
    HWND window = WindowOf(this);
    const UINT monitorDpi = DpiOfWindow(window);
    RECT now{};
    GetWindowRect(window, &now);
    const TWindowFit fit = FitWindow({left, top}, clientWidth, clientHeight, double(monitorDpi) / storedDpi,
                                     WorkAreaNear(now), FrameMarginsOf(window, monitorDpi));
    UseDpi(*this, DpiForScale(fit.Scale));
    PlaceTopLevelWindow(window, fit.Place.x, fit.Place.y, Scaled(clientWidth, native.dpi),
                        Scaled(clientHeight, native.dpi), monitorDpi);
    native.monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    // Put on a monitor of another resolution, the window is fitted to that one.
    if (const UINT dpi = DpiOfWindow(window); dpi != monitorDpi) {
        GetWindowRect(window, &now);
        ChangeResolution(window, dpi, now);
    }
}

void TForm::Show()
{
    ShowWindow(WindowOf(this), SW_SHOWNORMAL);
    UpdateWindow(WindowOf(this));
}

void TForm::Close()
{
    CloseFormWindow(WindowOf(this));
}

// Tab follows the z-order of the controls with WS_TABSTOP; each field's label stays just
// before it, where screen readers look for its name.
void TForm::SetTabOrder(std::span<TControl *const> controls)
{
    HWND after = HWND_TOP;
    for (TControl *control : controls) {
        const NativeControl *native = control->Native();
        HWND window = native->window.get();
        if (native->label && IsWindow(native->label)) {
            PutAfter(native->label, after);
            after = native->label;
        }
        PutAfter(window, after);
        after = window;
        SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | WS_TABSTOP);
    }
}

void TForm::SetNoticeBounds(int left, int top, int width, int height)
{
    Native()->noticeBounds = {left, top, left + width, top + height};
    LayOutNotice(*Native());
}

// Shown as an alert: screen readers (Narrator, NVDA, JAWS) read out the name of the object that
// raises EVENT_SYSTEM_ALERT, here the static control's text.
void TForm::ShowNotice(const std::string &text)
{
    SetTextOf(Native()->notice, text);
    ShowWindow(Native()->notice, SW_SHOWNA);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, Native()->notice, OBJID_CLIENT, CHILDID_SELF);
}

void TForm::HideNotice()
{
    ShowWindow(Native()->notice, SW_HIDE);
    SetTextOf(Native()->notice, "");
}
