#include "toolkit/image.h"

#include "dpi.h"
#include "native.h"
#include "text.h"
#include "toolkit/canvas.h"
#include "toolkit/repaint.h"
#include "window.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr wchar_t imageClassName[] = L"HousesImage";

TImage *ImageOf(HWND window)
{
    return dynamic_cast<TImage *>(ControlOf(window));
}

// The bitmap the image shows; nullptr until it exists.
const NativeBitmap *BitmapOf(TImage *image)
{
    return image && image->HasBitmap() ? &image->Canvas()->Native() : nullptr;
}

bool Covers(const NativeBitmap &bitmap, HWND window, UINT dpi)
{
    RECT client{};
    GetClientRect(window, &client);
    return Scaled(bitmap.width, dpi) >= client.right && Scaled(bitmap.height, dpi) >= client.bottom;
}

// The part of the picture under `area` (the window's pixels): each device pixel d showing the
// bitmap's pixel d * 96 / dpi, rounded down, so that a part repainted on its own shows what a
// whole repaint would (a stretch of part of the bitmap samples a grid of its own at 125 %).
void ShowMagnified(HDC dc, const NativeBitmap &bitmap, const RECT &area, UINT dpi)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return;
    GdiFlush(); // the bitmap's pixels as GDI last drew them
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[x] = std::min(UnscaledDown(area.left + x, dpi), bitmap.width - 1);
    std::vector<std::uint32_t> patch(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int row = std::min(UnscaledDown(area.top + y, dpi), bitmap.height - 1);
        const std::uint32_t *from = bitmap.pixels + static_cast<std::size_t>(row) * bitmap.width;
        std::uint32_t *to = patch.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            to[x] = from[columns[x]];
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as the bitmap is
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), patch.data(), &info, DIB_RGB_COLORS);
}

// The part of the bitmap under `area` (the window's pixels), magnified to the window's scale.
void Show(HWND window, HDC dc, const RECT &area)
{
    TImage *image = ImageOf(window);
    const NativeBitmap *bitmap = BitmapOf(image);
    if (!bitmap)
        return;
    const UINT dpi = image->Native()->dpi;
    if (dpi != storedDpi) {
        RECT shown{};
        GetClientRect(window, &shown);
        if (IntersectRect(&shown, &shown, &area))
            ShowMagnified(dc, *bitmap, shown, dpi);
        return;
    }
    // Unscaled: a plain copy, the cheapest a sweep's columns can be shown.
    RECT source = area;
    const RECT whole{0, 0, bitmap->width, bitmap->height};
    if (IntersectRect(&source, &source, &whole))
        BitBlt(dc, source.left, source.top, source.right - source.left, source.bottom - source.top, bitmap->dc.get(),
               source.left, source.top, SRCCOPY);
}

// Only the part that needs it.
void Paint(HWND window)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    Show(window, dc, paint.rcPaint);
    EndPaint(window, &paint);
}

LRESULT CALLBACK ImageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Until the bitmap exists (or where it does not reach) the window's background shows.
        if (TImage *image = ImageOf(window)) {
            const NativeBitmap *bitmap = BitmapOf(image);
            if (bitmap && Covers(*bitmap, window, image->Native()->dpi))
                return 1;
        }
        break;
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_PRINTCLIENT: {
        // The whole of it, into a device context of the asker's (PrintWindow, screenshots).
        RECT client{};
        GetClientRect(window, &client);
        Show(window, reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t *ImageClass()
{
    static const bool registered = RegisterWindowClass(imageClassName, ImageProcedure,
                                                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)) != 0;
    return registered ? imageClassName : L"";
}

} // namespace

TImage::TImage(TComponent *owner) : TControl(owner, CreateControlWindow(ImageClass(), 0, 0, ParentNative(owner))) {}

// The window must not paint a bitmap that is gone.
TImage::~TImage()
{
    SetWindowLongPtrW(WindowOf(this), GWLP_USERDATA, 0);
}

// A window's accessible name is its text; the image paints none of it.
void TImage::SetAccessibleName(const std::string &name)
{
    SetWindowTextW(WindowOf(this), Widen(name).c_str());
}

// A handler's changes are invalidated once, as one rectangle around them all (repaint.h); the
// screen follows when the event loop next paints.
void TImage::ShowCanvas()
{
    HWND window = WindowOf(this);
    const NativeControl *native = Native(); // outlives the canvas, which goes with this image first
    canvas_->OnChange = GatheringRepaints([window, native](const TRect &changed) {
        // A hidden window has nothing to repaint: showing it paints the whole of it.
        if (!IsWindowVisible(window))
            return;
        const RECT area = ScaledOutwards({changed.Left, changed.Top, changed.Right, changed.Bottom}, native->dpi);
        InvalidateRect(window, &area, FALSE);
    });
    InvalidateRect(window, nullptr, FALSE);
}
