#include "toolkit/form.h"

#include "dpi.h"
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
// ours (the timers' message-only windows keep a timer there): only this window's own buttons count.
bool IsOwnButton(HWND form, HWND control)
{
    DWORD process = 0;
    if (!IsChild(form, control) || GetParent(control) != form || !GetWindowThreadProcessId(control, &process) ||
        process != GetCurrentProcessId())
        return false;
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    return CompareStringOrdinal(className, -1, L"Button", -1, TRUE) == CSTR_EQUAL;
}

void Click(HWND form, HWND control)
{
    if (!IsOwnButton(form, control))
        return;
    if (auto *button = dynamic_cast<TButton *>(ControlOf(control)))
        button->Click();
}

// The notice at its stored place and in the message font, at the form's resolution.
void LayOutNotice(NativeControl &form)
{
    const RECT place = Scaled(form.noticeBounds, form.dpi);
    SetWindowPos(form.notice, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    UseFontFor(form.notice, std::nullopt, form.dpi, form.noticeFont);
}

// Whatever the client area still lacks of its size once the frame stands is made up once: a
// per-monitor-aware window's frame follows its screen's resolution, which the frame's calculation
// may not know of.
void MakeUpClientArea(HWND window, int clientWidth, int clientHeight)
{
    RECT client{};
    GetClientRect(window, &client);
    if (client.right == clientWidth && client.bottom == clientHeight)
        return;
    RECT frame{};
    GetWindowRect(window, &frame);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + clientWidth - client.right,
                 frame.bottom - frame.top + clientHeight - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    limits.ptMaxTrackSize.y =
        std::max<LONG>(limits.ptMaxTrackSize.y, frame.bottom - frame.top - client.bottom + height);
}

// The window went to a screen of another resolution: it takes the frame Windows suggests there,
// the client area of its size in stored pixels at the new resolution, and lays its controls out again.
void ChangeResolution(HWND window, UINT dpi, const RECT &suggested)
{
    TForm *form = FormOf(window);
    const int width = form ? Scaled(form->ClientWidth(), dpi) : 0;
    const int height = form ? Scaled(form->ClientHeight(), dpi) : 0;
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!form)
        return;
    NativeControl &native = *form->Native();
    native.dpi = dpi;
    MakeUpClientArea(window, width, height);
    LayOut(*form, dpi);
    LayOutNotice(native);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
            Click(window, reinterpret_cast<HWND>(lParam));
            return 0;
        }
        break;
    case WM_GETMINMAXINFO:
        DefWindowProcW(window, message, wParam, lParam);
        AllowStoredSize(window, *reinterpret_cast<MINMAXINFO *>(lParam));
        return 0;
    case WM_DPICHANGED:
        ChangeResolution(window, HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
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

// The program's icon, where the executable carries one; the system's default otherwise.
ATOM FormClass()
{
    static const ATOM atom = [] {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = FormProcedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(programIconId), IMAGE_ICON,
                                                          GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(programIconId), IMAGE_ICON,
                                                            GetSystemMetrics(SM_CXSMICON),
                                                            GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = formClassName;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

// One line in the window, cut short with an ellipsis when it is too long; hidden until shown.
HWND CreateNotice(HWND form)
{
    return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS | SS_NOPREFIX, 0, 0, 0,
                           0, form, nullptr, GetModuleHandleW(nullptr), nullptr);
}

HWND WindowOf(const TForm *form)
{
    return form->Native()->window.get();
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

void PlaceTopLevelWindow(HWND window, int left, int top, int clientWidth, int clientHeight, UINT dpi)
{
    const RECT frame = FrameAround(clientWidth, clientHeight, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                                   static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
    SetWindowPos(window, nullptr, left, top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    MakeUpClientArea(window, clientWidth, clientHeight);
}

std::string TForm::Caption() const
{
    return TextOf(WindowOf(this));
}

void TForm::SetCaption(const std::string &caption)
{
    SetTextOf(WindowOf(this), caption);
}

void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight)
{
    TControl::SetBounds(left, top, clientWidth, clientHeight);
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
