#include "toolkit/image.h"

#include "native.h"
#include "toolkit/canvas.h"
#include "window.h"

namespace {

constexpr wchar_t imageClassName[] = L"HousesImage";

// The bitmap the image shows; nullptr until it exists.
const NativeBitmap *BitmapOf(HWND window)
{
    auto *image = dynamic_cast<TImage *>(ControlOf(window));
    return image && image->HasBitmap() ? &image->Canvas()->Native() : nullptr;
}

bool Covers(const NativeBitmap &bitmap, HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return bitmap.width >= client.right && bitmap.height >= client.bottom;
}

// Only the part that needs it, copied unscaled: the bitmap's pixel (x, y) at the image's (x, y).
void Paint(HWND window)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    if (const NativeBitmap *bitmap = BitmapOf(window)) {
        const RECT &dirty = paint.rcPaint;
        BitBlt(dc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, bitmap->dc.get(),
               dirty.left, dirty.top, SRCCOPY);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK ImageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Until the bitmap exists (or where it does not reach) the window's background shows.
        if (const NativeBitmap *bitmap = BitmapOf(window); bitmap && Covers(*bitmap, window))
            return 1;
        break;
    case WM_PAINT:
        Paint(window);
        return 0;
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

// Each operation invalidates only what it changed; the screen follows when the event loop next paints.
TCanvas *TImage::Canvas()
{
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(Width(), Height());
        HWND window = WindowOf(this);
        canvas_->OnChange = [window](const TRect &changed) {
            const RECT area{changed.Left, changed.Top, changed.Right, changed.Bottom};
            InvalidateRect(window, &area, FALSE);
        };
        InvalidateRect(window, nullptr, FALSE);
    }
    return canvas_.get();
}
