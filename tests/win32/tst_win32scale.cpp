// The main window on a screen of 192 DPI (a 200 % scale), as Windows lays it out for a
// per-monitor-aware program: every stored length twice as long, the drawing area magnified, and
// the program's own numbers unchanged. Run in a Wine prefix of its own whose screen is 192 DPI.

#include "nativewindow.h"
#include "support/eventloop.h"
#include "support/mainwindow.h"
#include "support/picture.h"
#include "toolkit/canvas.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The places in unit1.json, in stored pixels.
struct StoredPlace {
    const char *name;
    RECT place; // left, top, right, bottom
};

const StoredPlace storedPlaces[] = {
    {"Image1", {40, 24, 640, 624}},  {"Button1", {653, 24, 853, 114}},  {"Edit1", {653, 196, 723, 219}},
    {"Edit2", {653, 233, 723, 256}}, {"Button2", {653, 488, 853, 578}},
};

// A length at 150 %, a half rounded up, written out independently of the backend's arithmetic.
int AtOneAndAHalf(int stored)
{
    return (stored * 3 + 1) / 2;
}

RECT PlaceInParent(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT *>(&place), 2);
    return place;
}

TRect AsRect(const RECT &rect)
{
    return Rect(rect.left, rect.top, rect.right, rect.bottom);
}

RECT StoredPlaceOf(const TControl *control)
{
    return {control->Left(), control->Top(), control->Left() + control->Width(), control->Top() + control->Height()};
}

std::vector<const TControl *> ControlsOf(const TForm1 &form)
{
    return {form.Image1, form.Button1, form.Edit1, form.Edit2, form.Button2, form.Label1, form.Label2};
}

LOGFONTW FontOf(HWND window)
{
    LOGFONTW logical{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof logical, &logical);
    return logical;
}

LOGFONTW MessageFontFor(UINT dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    return metrics.lfMessageFont;
}

// The text's size in the window's own font.
SIZE TextExtent(HWND window)
{
    wchar_t text[128] = {};
    const int length = GetWindowTextW(window, text, 128);
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text, length, &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    extent.cy = std::max<LONG>(extent.cy, metrics.tmHeight);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return extent;
}

// Where a control draws its text: a field its formatting rectangle, the others their client area.
RECT TextArea(HWND window)
{
    RECT area{};
    if (ClassNameOf(window) == L"Edit")
        SendMessageW(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    else
        GetClientRect(window, &area);
    return area;
}

// A picture of width x height pixels that draw() paints into a device context of its bitmap.
Picture PaintedInto(int width, int height, const std::function<void(HDC dc)> &draw)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    draw(dc);
    GdiFlush();
    Picture picture{width, height, {}};
    const auto *pixels = static_cast<const std::uint32_t *>(bits);
    for (int i = 0; i < width * height; ++i) // 0x00RRGGBB in memory, 0x00BBGGRR as a colour
        picture.pixels.push_back(
            static_cast<TColor>(((pixels[i] >> 16) & 0xFF) | (pixels[i] & 0xFF00) | ((pixels[i] & 0xFF) << 16)));
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return picture;
}

// The drawing area as it paints itself, whole, into a bitmap of the given size.
Picture Printed(HWND window, int width, int height)
{
    return PaintedInto(width, height, [window](HDC dc) { PrintWindow(window, dc, PW_CLIENTONLY); });
}

// The first pixel of the picture magnified to dpi that is not the original's pixel under it,
// nearest-neighbour (device pixel d shows pixel d * 96 / dpi, rounded down), and how many are
// not; empty if none.
std::string FirstMismatch(const Picture &original, const Picture &magnified, int dpi)
{
    std::string first;
    int count = 0;
    for (int y = 0; y < magnified.height; ++y)
        for (int x = 0; x < magnified.width; ++x) {
            const TColor expected = original.At(std::min(x * 96 / dpi, original.width - 1),
                                                std::min(y * 96 / dpi, original.height - 1));
            if (magnified.At(x, y) == expected || count++)
                continue;
            first = std::string("(") // appended, not joined with +, which GCC 12 warns of wrongly (-Wrestrict)
                        .append(std::to_string(x))
                        .append(", ")
                        .append(std::to_string(y))
                        .append(") is ")
                        .append(HexColour(magnified.At(x, y)))
                        .append(", its pixel's ")
                        .append(HexColour(expected));
        }
    return count ? first.append(", and ").append(std::to_string(count - 1)).append(" more") : first;
}

// The drawing area as it stands on the screen now, whatever parts were last repainted.
Picture OnScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return PaintedInto(client.right, client.bottom, [window, &client](HDC dc) {
        HDC shown = GetDC(window);
        BitBlt(dc, 0, 0, client.right, client.bottom, shown, 0, 0, SRCCOPY);
        ReleaseDC(window, shown);
    });
}

TRect Invalidated(HWND window, const std::function<void()> &draw)
{
    ValidateRect(window, nullptr);
    draw();
    RECT dirty{};
    GetUpdateRect(window, &dirty, FALSE);
    return AsRect(dirty);
}

// What Windows suggests when the window goes to a screen of newDpi: the frame scaled by the
// ratio of the resolutions, its top-left corner where it was.
RECT SuggestedFrame(HWND window, UINT oldDpi, UINT newDpi)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = MulDiv(frame.right - frame.left, static_cast<int>(newDpi), static_cast<int>(oldDpi));
    const int height = MulDiv(frame.bottom - frame.top, static_cast<int>(newDpi), static_cast<int>(oldDpi));
    return {frame.left, frame.top, frame.left + width, frame.top + height};
}

} // namespace

TEST_CASE("The screen is 192 DPI")
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    REQUIRE(dpi == 192);
}

TEST_CASE_FIXTURE(MainWindowFixture, "The client area is twice the stored one; the program still sees the stored one")
{
    HWND window = WindowOf(form.get());
    REQUIRE(GetDpiForWindow(window) == 192);
    RECT client{};
    GetClientRect(window, &client);
    CHECK(client.right == 1898);
    CHECK(client.bottom == 1302);
    CHECK(form->ClientRect() == Rect(0, 0, 949, 651));
    CHECK(form->Width() == 949);
    CHECK(form->Height() == 651);
    RECT frame{};
    GetWindowRect(window, &frame);
    CHECK(frame.left == 444);
    CHECK(frame.top == 112);
    CHECK(form->Left() == 222);
    CHECK(form->Top() == 56);
}

TEST_CASE_FIXTURE(MainWindowFixture, "Every control stands at twice its stored place")
{
    for (const StoredPlace &stored : storedPlaces) {
        const auto &[name, place] = stored;
        CAPTURE(stored.name);
        const auto *control = dynamic_cast<const TControl *>(form->FindComponent(name));
        REQUIRE(control);
        CHECK(AsRect(StoredPlaceOf(control)) == AsRect(place));
    }
    CHECK(form->Image1->ClientRect() == Rect(0, 0, 600, 600));
    for (const TControl *control : ControlsOf(*form)) {
        CAPTURE(control->Name);
        const RECT stored = StoredPlaceOf(control);
        CHECK(AsRect(PlaceInParent(WindowOf(control))) ==
              Rect(2 * stored.left, 2 * stored.top, 2 * stored.right, 2 * stored.bottom));
    }
}

TEST_CASE_FIXTURE(MainWindowFixture,
                  "Fonts are twice as tall: the labels' 16 pixels, the system's message font at 192 DPI")
{
    for (const TLabel *label : {form->Label1, form->Label2}) {
        CAPTURE(label->Name);
        CHECK(FontOf(WindowOf(label)).lfHeight == -32);
        CHECK(std::wstring(FontOf(WindowOf(label)).lfFaceName) == L"Arial");
    }
    const LOGFONTW message = MessageFontFor(192);
    const HWND windows[] = {WindowOf(form->Button1), WindowOf(form->Button2), WindowOf(form->Edit1),
                            WindowOf(form->Edit2), form->Native()->notice};
    for (HWND window : windows) {
        CAPTURE(ClassNameOf(window));
        const LOGFONTW font = FontOf(window);
        CHECK(font.lfHeight == message.lfHeight);
        CHECK(std::wstring(font.lfFaceName) == message.lfFaceName);
    }
}

TEST_CASE_FIXTURE(MainWindowFixture, "Captions and field texts fit inside their controls")
{
    form->Edit1->SetText("12345");
    form->Edit2->SetText("3");
    for (const TControl *control :
         {static_cast<const TControl *>(form->Button1), static_cast<const TControl *>(form->Button2),
          static_cast<const TControl *>(form->Edit1), static_cast<const TControl *>(form->Edit2),
          static_cast<const TControl *>(form->Label1), static_cast<const TControl *>(form->Label2)}) {
        CAPTURE(control->Name);
        HWND window = WindowOf(control);
        const SIZE text = TextExtent(window);
        const RECT area = TextArea(window);
        CHECK(text.cx <= area.right - area.left);
        CHECK(text.cy <= area.bottom - area.top);
    }
}

// Each pixel of the bitmap shows as a 2 x 2 block of its colour: nearest neighbour, no smoothing.
TEST_CASE_FIXTURE(MainWindowFixture, "The drawing area shows the 600 x 600 bitmap magnified to 1200 x 1200")
{
    TCanvas *canvas = form->Image1->Canvas();
    CHECK(canvas->Width() == 600);
    CHECK(canvas->Height() == 600);
    canvas->Brush.Color = clWhite;
    canvas->FillRect(Rect(0, 0, 600, 600));
    form->Dom3(100, 150);
    form->Dom1(371, 333);
    canvas->Pen.Color = 0x0000FF;
    canvas->Line(0, 599, 599, 0);
    form->Show();
    UpdateWindow(WindowOf(form.get()));
    const Picture original = Snapshot(*canvas);
    const Picture shown = Printed(WindowOf(form->Image1), 1200, 1200);
    CHECK(FirstMismatch(original, shown, 192) == "");
}

TEST_CASE_FIXTURE(MainWindowFixture, "Drawing invalidates what it changed, magnified")
{
    TCanvas *canvas = form->Image1->Canvas();
    form->Show();
    UpdateWindow(WindowOf(form.get()));
    HWND image = WindowOf(form->Image1);
    canvas->Pen.Width = 3;
    CHECK(Invalidated(image, [&] { canvas->Rectangle(100, 200, 225, 325); }) == Rect(196, 396, 454, 654));
    canvas->Pen.Width = 1;
    CHECK(Invalidated(image, [&] { canvas->Line(5, 7, 5, 600); }) == Rect(10, 14, 12, 1200));
}

// 1.5 times a stored coordinate: a half rounds up (the client area's 1423.5 is 1424). Each edge is
// scaled, so a width is the difference of its scaled edges.
TEST_CASE_FIXTURE(MainWindowFixture, "On a screen of 144 DPI the window is laid out again at 150 %")
{
    HWND window = WindowOf(form.get());
    form->Show();
    const RECT suggested = SuggestedFrame(window, 192, 144);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

    RECT client{};
    GetClientRect(window, &client);
    CHECK(client.right == 1424);
    CHECK(client.bottom == 977);
    CHECK(form->ClientRect() == Rect(0, 0, 949, 651));
    RECT frame{};
    GetWindowRect(window, &frame);
    CHECK(frame.left == suggested.left);
    CHECK(frame.top == suggested.top);

    for (const TControl *control : ControlsOf(*form)) {
        CAPTURE(control->Name);
        const RECT stored = StoredPlaceOf(control);
        CHECK(AsRect(PlaceInParent(WindowOf(control))) == Rect(AtOneAndAHalf(stored.left), AtOneAndAHalf(stored.top),
                                                               AtOneAndAHalf(stored.right),
                                                               AtOneAndAHalf(stored.bottom)));
    }
    for (const StoredPlace &stored : storedPlaces) {
        const auto &[name, place] = stored;
        CAPTURE(stored.name);
        CHECK(AsRect(StoredPlaceOf(dynamic_cast<const TControl *>(form->FindComponent(name)))) == AsRect(place));
    }
    for (const TLabel *label : {form->Label1, form->Label2}) {
        CAPTURE(label->Name);
        CHECK(FontOf(WindowOf(label)).lfHeight == -24);
        const SIZE text = TextExtent(WindowOf(label));
        const RECT area = TextArea(WindowOf(label));
        CHECK(text.cx <= area.right);
        CHECK(text.cy <= area.bottom);
    }
    CHECK(FontOf(WindowOf(form->Button1)).lfHeight == MessageFontFor(144).lfHeight);
    CHECK(FontOf(form->Native()->notice).lfHeight == MessageFontFor(144).lfHeight);

    // A changed pixel's block at 1.5 times covers parts of pixels: rounded outwards.
    TCanvas *canvas = form->Image1->Canvas();
    HWND image = WindowOf(form->Image1);
    canvas->Pen.Width = 3;
    CHECK(Invalidated(image, [&] { canvas->Rectangle(100, 200, 225, 325); }) == Rect(147, 297, 341, 491));
}

// At scales whose pixel edges fall inside device pixels, a run's houses come as partial
// repaints, each its own changed rectangle: they must leave the picture a whole repaint shows.
TEST_CASE_FIXTURE(MainWindowFixture,
                  "At 125, 150 and 175 % partial repaints show the bitmap magnified as a whole one does")
{
    HWND window = WindowOf(form.get());
    form->Show();
    UpdateWindow(window);
    UINT previous = 192;
    for (const UINT dpi : {120u, 144u, 168u}) {
        CAPTURE(dpi);
        const RECT suggested = SuggestedFrame(window, previous, dpi);
        previous = dpi;
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        UpdateWindow(window);
        HWND image = WindowOf(form->Image1);
        TCanvas *canvas = form->Image1->Canvas();
        canvas->Brush.Color = clWhite;
        canvas->FillRect(Rect(0, 0, 600, 600));
        UpdateWindow(image);
        for (const auto &[x, y] : {std::pair{3, 57}, {101, 149}, {377, 333}, {250, 474}, {474, 52}}) {
            form->Dom3(x, y);
            UpdateWindow(image);
        }
        canvas->Pen.Color = clWhite;
        for (int column = 0; column < 40; ++column) { // the first columns of a sweep
            canvas->Line(column, 0, column, 600);
            UpdateWindow(image);
        }
        const Picture original = Snapshot(*canvas);
        CHECK(FirstMismatch(original, OnScreen(image), int(dpi)) == "");
        RedrawWindow(image, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CHECK(FirstMismatch(original, OnScreen(image), int(dpi)) == "");
    }
}
