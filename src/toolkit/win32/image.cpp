#include "toolkit/image.h"

#include "dpi.h"
#include "native.h"
#include "toolkit/canvas.h"
#include "toolkit/repaint.h"
#include "text.h"
#include "window.h"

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

// The part of the bitmap under `area` (the window's pixels), each of its pixels magnified to the
// window's scale as a block of one colour: the bitmap's pixel (x, y) at the image's (x, y) times the scale.
void Show(HWND window, HDC dc, const RECT &area)
{
    TImage *image = ImageOf(window);
    const NativeBitmap *bitmap = BitmapOf(image);
    if (!bitmap)
        return;
    const UINT dpi = image->Native()->dpi;
    RECT source = UnscaledOutwards(area, dpi);
    const RECT whole{0, 0, bitmap->width, bitmap->height};
    if (!IntersectRect(&source, &source, &whole))
        return;
    const RECT target = Scaled(source, dpi);
    if (dpi == storedDpi) { // unscaled: a plain copy, the cheapest a sweep's columns can be shown
        BitBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, bitmap->dc.get(),
               source.left, source.top, SRCCOPY);
        return;
    }
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
               bitmap->dc.get(), source.left, source.top, source.right - source.left, source.bottom - source.top,
               SRCCOPY);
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
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ImageProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = imageClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered ? imageClassName : L"";
}

HWND WindowOf(const TImage *image)
{
    return image->Native()->window.get();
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
TCanvas *TImage::Canvas()
{
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(Width(), Height());
        HWND window = WindowOf(this);
        const NativeControl *native = Native(); // outlives the canvas, which goes with this image first
        auto repaint = std::make_shared<GatheredRepaint>([window, native](const TRect &changed) {
            // A hidden window has nothing to repaint: showing it paints the whole of it.
            if (!IsWindowVisible(window))
                return;
            const RECT area = ScaledOutwards({changed.Left, changed.Top, changed.Right, changed.Bottom}, native->dpi);
            InvalidateRect(window, &area, FALSE);
        });
        canvas_->OnChange = [repaint](const TRect &changed) { repaint->Changed(changed); };
        InvalidateRect(window, nullptr, FALSE);
    }
    return canvas_.get();
}
