#include "toolkit/form.h"

#include "native.h"
#include "text.h"
#include "toolkit/backend.h"
#include "window.h"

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

void Click(HWND control)
{
    if (auto *button = dynamic_cast<TButton *>(ControlOf(control)))
        button->Click();
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
            Click(reinterpret_cast<HWND>(lParam));
            return 0;
        }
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
    HWND notice = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS | SS_NOPREFIX,
                                  0, 0, 0, 0, form, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (notice)
        SendMessageW(notice, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return notice;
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
    native->notice = CreateNotice(window);
    if (!native->notice)
        throw EOutOfResources("Error creating window");
    if (!mainWindow)
        mainWindow = window;
    return native.release();
}

bool IsFormWindow(HWND window)
{
    return GetClassLongPtrW(window, GCW_ATOM) == FormClass();
}

// A per-monitor-aware window's frame follows its screen's resolution, which AdjustWindowRectEx
// does not know of: whatever the client area still lacks is made up once.
void PlaceTopLevelWindow(HWND window, int left, int top, int clientWidth, int clientHeight)
{
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(window, &client);
    if (client.right == clientWidth && client.bottom == clientHeight)
        return;
    width += clientWidth - client.right;
    height += clientHeight - client.bottom;
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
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
    PlaceTopLevelWindow(WindowOf(this), left, top, clientWidth, clientHeight);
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
    SetWindowPos(Native()->notice, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ShowNotice(const std::string &text)
{
    SetTextOf(Native()->notice, text);
    ShowWindow(Native()->notice, SW_SHOWNA);
}

void TForm::HideNotice()
{
    ShowWindow(Native()->notice, SW_HIDE);
    SetTextOf(Native()->notice, "");
}
