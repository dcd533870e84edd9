#include "toolkit/controls.h"

#include "dpi.h"
#include "native.h"
#include "text.h"
#include "toolkit/exceptions.h"
#include "window.h"

#include <algorithm>
#include <cwchar>

namespace {

// Enter and Escape send a window IDOK (1) and IDCANCEL (2): no control may answer to those.
INT_PTR NextControlId()
{
    static INT_PTR next = 100;
    return next++;
}

// Buttons, fields and labels without a font of their own use the system's message font.
void UseFont(NativeControl &control)
{
    UseFontFor(control.window.get(), control.ownFont, control.dpi, control.font);
}

// A control at its stored place, scaled.
void Place(const NativeControl &control)
{
    const RECT place = Scaled(control.bounds, control.dpi);
    SetWindowPos(control.window.get(), nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A label as large as its text, measured as the static control draws it (tabs expanded, & marking
// a mnemonic), with the font it has; its stored size is the fewest stored pixels that hold that.
void FitLabel(NativeControl &label)
{
    HWND window = label.window.get();
    const std::wstring text = Widen(TextOf(window));
    WindowDeviceContext dc(window);
    const Selection font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT extent{};
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_EXPANDTABS);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    const int height = std::max<int>(extent.bottom, metrics.tmHeight);
    label.bounds.right = label.bounds.left + UnscaledUp(extent.right, label.dpi);
    label.bounds.bottom = label.bounds.top + UnscaledUp(height, label.dpi);
    Place(label);
}

// A top-level window's place on the screen, frame included.
RECT FrameOf(HWND window)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

RECT ClientAreaOf(HWND window)
{
    RECT area{};
    GetClientRect(window, &area);
    return area;
}

BYTE PitchOf(TFontPitch pitch)
{
    switch (pitch) {
    case TFontPitch::Fixed:
        return FIXED_PITCH;
    case TFontPitch::Variable:
        return VARIABLE_PITCH;
    case TFontPitch::Default:
        break;
    }
    return DEFAULT_PITCH;
}

BYTE QualityOf(TFontQuality quality)
{
    switch (quality) {
    case TFontQuality::Draft:
        return DRAFT_QUALITY;
    case TFontQuality::Proof:
        return PROOF_QUALITY;
    case TFontQuality::NonAntialiased:
        return NONANTIALIASED_QUALITY;
    case TFontQuality::Antialiased:
        return ANTIALIASED_QUALITY;
    case TFontQuality::ClearType:
        return CLEARTYPE_QUALITY;
    case TFontQuality::Default:
        break;
    }
    return DEFAULT_QUALITY;
}

// A negative height asks for the character height, without the font's internal leading.
LOGFONTW LogicalFontOf(const TFont &font)
{
    LOGFONTW logical{};
    logical.lfHeight = -font.Height;
    logical.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    logical.lfCharSet = static_cast<BYTE>(font.CharSet);
    logical.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logical.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logical.lfQuality = QualityOf(font.Quality);
    logical.lfPitchAndFamily = PitchOf(font.Pitch) | FF_DONTCARE;
    const std::wstring name = Widen(font.Name);
    const std::size_t length = std::min(name.size(), std::size_t{LF_FACESIZE - 1});
    std::wmemcpy(logical.lfFaceName, name.data(), length);
    return logical;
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

} // namespace

NativeControl *CreateControlWindow(const wchar_t *className, DWORD style, DWORD extendedStyle, NativeControl *parent)
{
    HWND parentWindow = parent ? parent->window.get() : nullptr;
    const DWORD placement = parentWindow ? WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS : WS_POPUP;
    const auto id = parentWindow ? reinterpret_cast<HMENU>(NextControlId()) : nullptr;
    HWND window = CreateWindowExW(extendedStyle, className, L"", style | placement, 0, 0, 0, 0, parentWindow, id,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window)
        throw EOutOfResources("Error creating window");
    auto *native = new NativeControl(window);
    native->dpi = parent ? parent->dpi : DpiOfWindow(window);
    return native;
}

void UseFontFor(HWND window, const std::optional<LOGFONTW> &stored, UINT dpi, GdiObject &font)
{
    const LOGFONTW logical = stored ? ScaledFont(*stored, dpi) : MessageFontFor(dpi);
    GdiObject made(CreateFontIndirectW(&logical));
    if (!made)
        return; // the window keeps the font it has
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    font = std::move(made); // the old font goes once the window no longer uses it
}

// Only windows that draw text get a font: the drawing area has none.
void LayOut(TControl &control, UINT dpi)
{
    NativeControl &native = *control.Native();
    HWND window = native.window.get();
    native.dpi = dpi;
    if (!IsTopLevel(window)) {
        if (native.ownFont || SendMessageW(window, WM_GETFONT, 0, 0))
            UseFont(native);
        Place(native);
        if (native.autoSize)
            FitLabel(native);
    }
    for (TComponent *owned : control.Components())
        if (auto *child = dynamic_cast<TControl *>(owned))
            LayOut(*child, dpi);
}

HWND WindowOf(const TControl *control)
{
    return control->Native()->window.get();
}

ATOM RegisterWindowClass(const wchar_t *name, WNDPROC procedure, HBRUSH background, HICON icon, HICON smallIcon)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.lpszClassName = name;
    return RegisterClassExW(&windowClass);
}

void PlaceTopLevelWindow(HWND window, int left, int top, int clientWidth, int clientHeight, UINT dpi)
{
    const RECT frame = FrameAround(clientWidth, clientHeight, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                                   static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
    SetWindowPos(window, nullptr, left, top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    MakeUpClientArea(window, clientWidth, clientHeight);
}

TControl *ControlOf(HWND window)
{
    return reinterpret_cast<TControl *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool IsTopLevel(HWND window)
{
    return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0;
}

void PutAfter(HWND window, HWND after)
{
    SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

TControl::TControl(TComponent *owner, NativeControl *native) : TComponent(owner), native_(native)
{
    SetWindowLongPtrW(native_->window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TControl::~TControl()
{
    // Owned controls are child windows of this one: each frees its own before this one goes.
    DestroyComponents();
    // Messages sent while the window goes must not reach a control that is half gone.
    SetWindowLongPtrW(native_->window.get(), GWLP_USERDATA, 0);
}

// A control's place is the stored one; a top-level window's is where it is on the screen, which
// the user may have moved it from, in stored pixels.
int TControl::Left() const
{
    if (IsTopLevel(WindowOf(this)))
        return Unscaled(FrameOf(WindowOf(this)).left, Native()->dpi);
    return Native()->bounds.left;
}

int TControl::Top() const
{
    if (IsTopLevel(WindowOf(this)))
        return Unscaled(FrameOf(WindowOf(this)).top, Native()->dpi);
    return Native()->bounds.top;
}

// A top-level window's size is its client area's, as SetBounds takes it; a control's includes its border.
int TControl::Width() const
{
    if (IsTopLevel(WindowOf(this)))
        return ClientWidth();
    return Native()->bounds.right - Native()->bounds.left;
}

int TControl::Height() const
{
    if (IsTopLevel(WindowOf(this)))
        return ClientHeight();
    return Native()->bounds.bottom - Native()->bounds.top;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    NativeControl &native = *Native();
    native.bounds = {left, top, left + width, top + height};
    HWND window = native.window.get();
    if (!IsTopLevel(window)) {
        Place(native);
        return;
    }
    const UINT dpi = native.dpi;
    PlaceTopLevelWindow(window, Scaled(left, dpi), Scaled(top, dpi), Scaled(width, dpi), Scaled(height, dpi), dpi);
    // Put on a screen of another resolution, the window was told so on the way (WM_DPICHANGED):
    // it goes where the stored place is at that one.
    if (native.dpi != dpi)
        PlaceTopLevelWindow(window, Scaled(left, native.dpi), Scaled(top, native.dpi), Scaled(width, native.dpi),
                            Scaled(height, native.dpi), native.dpi);
}

int TControl::ClientWidth() const
{
    return Unscaled(ClientAreaOf(WindowOf(this)).right, Native()->dpi);
}

int TControl::ClientHeight() const
{
    return Unscaled(ClientAreaOf(WindowOf(this)).bottom, Native()->dpi);
}

// Clicks arrive at the form's window (WM_COMMAND), which hands them to the button.
TButton::TButton(TComponent *owner)
    : TControl(owner, CreateControlWindow(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, ParentNative(owner)))
{
    UseFont(*Native());
    Native()->notified = [](TControl &button, WORD notification) {
        if (notification == BN_CLICKED)
            static_cast<TButton &>(button).Click();
    };
}

std::string TButton::Caption() const
{
    return TextOf(WindowOf(this));
}

void TButton::SetCaption(const std::string &caption)
{
    SetTextOf(WindowOf(this), caption);
}

void TButton::Click()
{
    OnClick(this);
}

TEdit::TEdit(TComponent *owner)
    : TControl(owner, CreateControlWindow(L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                                          ParentNative(owner)))
{
    UseFont(*Native());
}

std::string TEdit::Text() const
{
    return TextOf(WindowOf(this));
}

void TEdit::SetText(const std::string &text)
{
    SetTextOf(WindowOf(this), text);
}

TLabel::TLabel(TComponent *owner)
    : TControl(owner, CreateControlWindow(L"STATIC", SS_LEFTNOWORDWRAP, 0, ParentNative(owner)))
{
    Native()->autoSize = autoSize_;
    UseFont(*Native());
}

std::string TLabel::Caption() const
{
    return TextOf(WindowOf(this));
}

void TLabel::SetCaption(const std::string &caption)
{
    SetTextOf(WindowOf(this), caption);
    FitText();
}

void TLabel::SetFont(const TFont &font)
{
    Native()->ownFont = LogicalFontOf(font);
    UseFont(*Native());
    FitText();
}

// Screen readers name a field after the static text just before it in z-order.
void TLabel::SetFocusControl(TControl *control)
{
    if (!control)
        return;
    HWND label = WindowOf(this);
    HWND named = WindowOf(control);
    control->Native()->label = label;
    HWND previous = GetWindow(named, GW_HWNDPREV);
    if (previous != label)
        PutAfter(label, previous ? previous : HWND_TOP);
}

// The window keeps whether it follows its text, for when it is laid out again at another resolution.
void TLabel::FitText()
{
    Native()->autoSize = autoSize_;
    if (autoSize_)
        FitLabel(*Native());
}
