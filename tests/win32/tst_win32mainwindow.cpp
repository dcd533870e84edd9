// The main window as Windows shows it: fonts, accessible names, Tab, icon, painted pixels.

#include "nativewindow.h"
#include "support/eventloop.h"
#include "support/mainwindow.h"
#include "support/printing.h"
#include "toolkit/canvas.h"
#include "toolkit/win32/text.h"
#include "unit1.h"

#include <doctest/doctest.h>

#include <oleacc.h>

#include <memory>
#include <string>

namespace {

HGDIOBJ FontOf(HWND window)
{
    return reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
}

// The name a screen reader hears for the window, through Microsoft Active Accessibility.
std::string AccessibleName(HWND window)
{
    IAccessible *accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void **>(&accessible))))
        return "(not accessible)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = accessible->get_accName(self, &name);
    accessible->Release();
    if (FAILED(result) || !name)
        return "(no name)";
    const std::string text = Narrow(std::wstring_view(name, SysStringLen(name)));
    SysFreeString(name);
    return text;
}

// Presses Tab where the keyboard focus is, and lets the event loop deliver it.
void PressTab()
{
    HWND focused = GetFocus();
    PostMessageW(focused, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PostMessageW(focused, WM_KEYUP, VK_TAB, 0xC00F0001);
    Application->ProcessMessages();
}

// What the window shows on the screen at a point of its client area.
COLORREF ShownAt(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

void ShowAndPaint(TForm *form)
{
    form->Show();
    RedrawWindow(WindowOf(form), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RunEventLoopFor(100);
}

} // namespace

TEST_CASE_FIXTURE(MainWindowFixture, "The labels' font is bold Arial, 16 pixels, variable pitch, draft, East European")
{
    for (const TLabel *label : {form->Label1, form->Label2}) {
        CAPTURE(label->Name);
        HGDIOBJ font = FontOf(WindowOf(label));
        REQUIRE(font);
        LOGFONTW logical{};
        REQUIRE(GetObjectW(font, sizeof logical, &logical) == sizeof logical);
        CHECK(std::wstring(logical.lfFaceName) == L"Arial");
        CHECK(logical.lfHeight == -16); // the character height, without internal leading
        CHECK(logical.lfWeight == FW_BOLD);
        CHECK((logical.lfPitchAndFamily & 0x3) == VARIABLE_PITCH);
        CHECK(logical.lfQuality == DRAFT_QUALITY);
        CHECK(logical.lfCharSet == EASTEUROPE_CHARSET);
        CHECK(!logical.lfItalic);
        CHECK(!logical.lfUnderline);
    }
}

// The system's message font (Segoe UI 9 pt on current Windows), not the stock GUI font of old.
TEST_CASE_FIXTURE(MainWindowFixture, "Buttons and fields use the system's message font")
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    REQUIRE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    for (const TControl *control : {static_cast<TControl *>(form->Button1), static_cast<TControl *>(form->Button2),
                                    static_cast<TControl *>(form->Edit1), static_cast<TControl *>(form->Edit2)}) {
        CAPTURE(control->Name);
        HGDIOBJ font = FontOf(WindowOf(control));
        REQUIRE(font);
        CHECK(font != GetStockObject(DEFAULT_GUI_FONT));
        LOGFONTW logical{};
        REQUIRE(GetObjectW(font, sizeof logical, &logical) == sizeof logical);
        CHECK(std::wstring(logical.lfFaceName) == metrics.lfMessageFont.lfFaceName);
        CHECK(logical.lfHeight == metrics.lfMessageFont.lfHeight);
    }
}

// A label fits its text exactly as the static control draws it.
TEST_CASE_FIXTURE(MainWindowFixture, "The labels are as large as their text")
{
    for (const TLabel *label : {form->Label1, form->Label2}) {
        CAPTURE(label->Name);
        HWND window = WindowOf(label);
        HDC dc = GetDC(window);
        HGDIOBJ previous = SelectObject(dc, FontOf(window));
        wchar_t text[64] = {};
        const int length = GetWindowTextW(window, text, 64);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text, length, &extent);
        SelectObject(dc, previous);
        ReleaseDC(window, dc);
        CHECK(label->Width() == extent.cx);
        CHECK(label->Height() == extent.cy);
    }
}

// Screen readers name a field after the static text just before it in z-order.
TEST_CASE_FIXTURE(MainWindowFixture, "Each label stands just before its field in z-order")
{
    CHECK(GetWindow(WindowOf(form->Edit1), GW_HWNDPREV) == WindowOf(form->Label1));
    CHECK(GetWindow(WindowOf(form->Edit2), GW_HWNDPREV) == WindowOf(form->Label2));
}

TEST_CASE_FIXTURE(MainWindowFixture, "The fields are named by their labels")
{
    CoInitialize(nullptr);
    CHECK(AccessibleName(WindowOf(form->Edit1)) == "Počet domov");
    CHECK(AccessibleName(WindowOf(form->Edit2)) == "Počet okien v dome (max 3)");
    CHECK(AccessibleName(WindowOf(form->Button1)) == "Dom na plochu");
    CoUninitialize();
}

// The drawing area shows no text of its own: a screen reader hears the name stored for it.
TEST_CASE_FIXTURE(MainWindowFixture, "The drawing area is named")
{
    CoInitialize(nullptr);
    CHECK(AccessibleName(WindowOf(form->Image1)) == "Plocha s domami");
    CoUninitialize();
}

TEST_CASE_FIXTURE(MainWindowFixture, "Tab moves through Button1, Edit1, Edit2 and Button2")
{
    form->Show();
    REQUIRE(RunEventLoopUntil([&] { return GetForegroundWindow() == WindowOf(form.get()); }, 5000));
    CHECK(GetFocus() == WindowOf(form->Button1)); // the first in Tab order has the focus at first

    const TControl *const expected[] = {form->Edit1, form->Edit2, form->Button2, form->Button1};
    for (const TControl *next : expected) {
        CAPTURE(next->Name);
        PressTab();
        CHECK(GetFocus() == WindowOf(next));
    }
}

TEST_CASE_FIXTURE(MainWindowFixture, "The window carries the program's icon, large and small")
{
    HWND window = WindowOf(form.get());
    CHECK(GetClassLongPtrW(window, GCLP_HICON) != 0);
    CHECK(GetClassLongPtrW(window, GCLP_HICONSM) != 0);
}

TEST_CASE("The manifest makes the program aware of the screen's resolution")
{
    CHECK(IsProcessDPIAware());
}

TEST_CASE_FIXTURE(MainWindowFixture, "The drawing area shows nothing until its bitmap exists")
{
    ShowAndPaint(form.get());
    const COLORREF background = ShownAt(WindowOf(form.get()), 5, 5);
    CHECK(background == GetSysColor(COLOR_BTNFACE));
    CHECK(ShownAt(WindowOf(form->Image1), 300, 300) == background);
    CHECK(ShownAt(WindowOf(form->Image1), 0, 0) == background);
}

TEST_CASE_FIXTURE(MainWindowFixture, "The drawing area shows its bitmap unscaled")
{
    TCanvas *canvas = form->Image1->Canvas();
    canvas->Brush.Color = clWhite;
    canvas->FillRect(Rect(0, 0, 600, 300));
    canvas->Brush.Color = 0x0000FF;
    canvas->FillRect(Rect(599, 599, 600, 600));
    ShowAndPaint(form.get());
    HWND window = WindowOf(form.get());
    CHECK(ShownAt(window, 40, 24) == RGB(255, 255, 255));
    CHECK(ShownAt(window, 639, 323) == RGB(255, 255, 255));
    CHECK(ShownAt(window, 639, 324) == RGB(0, 0, 0));
    CHECK(ShownAt(window, 40, 623) == RGB(0, 0, 0));
    CHECK(ShownAt(window, 639, 623) == RGB(255, 0, 0));
    CHECK(ShownAt(window, 39, 24) == GetSysColor(COLOR_BTNFACE));
    CHECK(ShownAt(window, 640, 24) == GetSysColor(COLOR_BTNFACE));
}

// A hidden window asks for no repaints: showing it paints the whole of it, with all that was drawn.
TEST_CASE_FIXTURE(MainWindowFixture, "What was drawn while the window was hidden shows when it is shown")
{
    TCanvas *canvas = form->Image1->Canvas();
    canvas->Brush.Color = clWhite;
    canvas->FillRect(Rect(0, 0, 600, 600));
    canvas->Pen.Color = 0x0000FF;
    canvas->Line(10, 0, 10, 600);
    form->Show();
    RunEventLoopFor(100);
    HWND image = WindowOf(form->Image1);
    CHECK(ShownAt(image, 10, 300) == RGB(255, 0, 0));
    CHECK(ShownAt(image, 300, 300) == RGB(255, 255, 255));
}

// The bitmap is black when it is made, whoever asks first; each operation then marks only the
// part it changed for repainting.
TEST_CASE_FIXTURE(MainWindowFixture, "Drawing invalidates only what it changed")
{
    TCanvas *canvas = form->Image1->Canvas();
    CHECK(canvas->Width() == 600);
    CHECK(canvas->Height() == 600);
    CHECK(canvas->Pixels(0, 0) == clBlack);
    ShowAndPaint(form.get()); // a hidden window has nothing to repaint
    HWND image = WindowOf(form->Image1);
    ValidateRect(image, nullptr);

    canvas->Pen.Width = 3;
    canvas->Rectangle(100, 200, 225, 325);
    RECT dirty{};
    REQUIRE(GetUpdateRect(image, &dirty, FALSE));
    CHECK(Rect(dirty.left, dirty.top, dirty.right, dirty.bottom) == Rect(98, 198, 227, 327));

    ValidateRect(image, nullptr);
    canvas->Pen.Width = 1;
    canvas->Line(5, 7, 5, 600);
    REQUIRE(GetUpdateRect(image, &dirty, FALSE));
    CHECK(Rect(dirty.left, dirty.top, dirty.right, dirty.bottom) == Rect(5, 7, 6, 600));
}
