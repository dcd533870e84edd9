#include "toolkit/controls.h"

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

HWND WindowOf(const TControl *control)
{
    return control->Native()->window.get();
}

// Buttons, fields and labels without a font of their own use the system's default GUI font.
void UseDefaultGuiFont(HWND window)
{
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

// The window's place in its parent's client area (on the screen for a top-level window).
RECT PlaceOf(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    if (!IsTopLevel(window))
        MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT *>(&place), 2);
    return place;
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
    return new NativeControl(window);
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

int TControl::Left() const
{
    return PlaceOf(WindowOf(this)).left;
}

int TControl::Top() const
{
    return PlaceOf(WindowOf(this)).top;
}

// A top-level window's size is its client area's, as SetBounds takes it; a control's includes its border.
int TControl::Width() const
{
    if (IsTopLevel(WindowOf(this)))
        return ClientWidth();
    const RECT place = PlaceOf(WindowOf(this));
    return place.right - place.left;
}

int TControl::Height() const
{
    if (IsTopLevel(WindowOf(this)))
        return ClientHeight();
    const RECT place = PlaceOf(WindowOf(this));
    return place.bottom - place.top;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    HWND window = WindowOf(this);
    if (IsTopLevel(window))
        PlaceTopLevelWindow(window, left, top, width, height);
    else
        SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int TControl::ClientWidth() const
{
    return ClientAreaOf(WindowOf(this)).right;
}

int TControl::ClientHeight() const
{
    return ClientAreaOf(WindowOf(this)).bottom;
}

// Clicks arrive at the form's window (WM_COMMAND), which calls Click.
TButton::TButton(TComponent *owner)
    : TControl(owner, CreateControlWindow(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, ParentNative(owner)))
{
    UseDefaultGuiFont(WindowOf(this));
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
    UseDefaultGuiFont(WindowOf(this));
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
    UseDefaultGuiFont(WindowOf(this));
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
    const LOGFONTW logical = LogicalFontOf(font);
    GdiObject made(CreateFontIndirectW(&logical));
    if (!made)
        return; // the label keeps the font it has
    SendMessageW(WindowOf(this), WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    Native()->font = std::move(made); // the old font goes once the label no longer uses it
    FitText();
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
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

// Measured as the static control draws it: tabs expanded, & marking a mnemonic.
void TLabel::FitText()
{
    if (!autoSize_)
        return;
    HWND window = WindowOf(this);
    const std::wstring text = Widen(Caption());
    WindowDeviceContext dc(window);
    const Selection font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT extent{};
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_EXPANDTABS);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    const int height = std::max<int>(extent.bottom, metrics.tmHeight);
    SetWindowPos(window, nullptr, 0, 0, extent.right, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
