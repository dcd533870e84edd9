#include "toolkit/canvas.h"

#include "native.h"
#include "toolkit/exceptions.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Both the toolkit and GDI write colours as 0x00BBGGRR.
COLORREF ColourOf(TColor colour)
{
    return static_cast<COLORREF>(colour);
}

// The DIB holds each pixel as bytes B, G, R, 0, which read as 0x00RRGGBB.
TColor ColourOfPixel(std::uint32_t pixel)
{
    return static_cast<TColor>(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16));
}

// A one-pixel pen is a cosmetic one, whose lines leave out their end points; wider pens are
// geometric, centred on the outline, with round ends and joins.
HPEN MakePen(const TPen &pen)
{
    const LOGBRUSH solid{BS_SOLID, ColourOf(pen.Color), 0};
    if (pen.Width <= 1)
        return ExtCreatePen(PS_COSMETIC | PS_SOLID, 1, &solid, 0, nullptr);
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, static_cast<DWORD>(pen.Width),
                        &solid, 0, nullptr);
}

// Pen and brush are made again only when their settings change: a sweep draws 600 lines with one pen.
// A tool the system refuses leaves the last one in use.
void UsePen(NativeBitmap &bitmap, const TPen &pen)
{
    const TPen wanted{pen.Color, std::max(pen.Width, 1)};
    if (bitmap.pen && bitmap.penMade.Color == wanted.Color && bitmap.penMade.Width == wanted.Width)
        return;
    GdiObject made(MakePen(wanted));
    if (!made)
        return;
    SelectObject(bitmap.dc.get(), made.get());
    bitmap.pen = std::move(made); // the one it replaces is no longer selected, and goes
    bitmap.penMade = wanted;
}

void UseBrush(NativeBitmap &bitmap, const TBrush &brush)
{
    if (bitmap.brush && bitmap.brushMade == brush.Color)
        return;
    GdiObject made(CreateSolidBrush(ColourOf(brush.Color)));
    if (!made)
        return;
    SelectObject(bitmap.dc.get(), made.get());
    bitmap.brush = std::move(made);
    bitmap.brushMade = brush.Color;
}

HDC Outlined(NativeBitmap &bitmap, const TPen &pen, const TBrush &brush)
{
    UsePen(bitmap, pen);
    UseBrush(bitmap, brush);
    return bitmap.dc.get();
}

// A DIB section needs at least one pixel; a canvas of no size reports its own size nonetheless.
NativeBitmap *MakeBitmap(int width, int height)
{
    auto bitmap = std::make_unique<NativeBitmap>();
    bitmap->width = width;
    bitmap->height = height;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = std::max(width, 1);
    info.bmiHeader.biHeight = -std::max(height, 1); // negative: the first row is the top one
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *pixels = nullptr;
    bitmap->bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    bitmap->dc.reset(CreateCompatibleDC(nullptr));
    if (!bitmap->bitmap || !bitmap->dc)
        throw EOutOfResources("Out of system resources");
    bitmap->pixels = static_cast<std::uint32_t *>(pixels);
    std::memset(pixels, 0, static_cast<std::size_t>(info.bmiHeader.biWidth) * -info.bmiHeader.biHeight * 4);
    SelectObject(bitmap->dc.get(), bitmap->bitmap.get());
    SetPolyFillMode(bitmap->dc.get(), WINDING);
    return bitmap.release();
}

} // namespace

TCanvas::TCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bitmap_(MakeBitmap(width_, height_))
{
}

TCanvas::~TCanvas() = default;

// GDI may still hold back drawing it was asked for: it must reach the memory first.
TColor TCanvas::Pixels(int x, int y) const
{
    GdiFlush();
    return ColourOfPixel(bitmap_->pixels[static_cast<std::size_t>(y) * bitmap_->width + x]);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    ::Rectangle(Outlined(*bitmap_, Pen, Brush), x1, y1, x2, y2);
    Changed(x1, y1, x2, y2, Pen.Width);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    ::Ellipse(Outlined(*bitmap_, Pen, Brush), x1, y1, x2, y2);
    Changed(x1, y1, x2, y2, Pen.Width);
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    std::vector<POINT> corners;
    corners.reserve(points.size());
    for (const TPoint &p : points)
        corners.push_back({p.x, p.y});
    ::Polygon(Outlined(*bitmap_, Pen, Brush), corners.data(), static_cast<int>(corners.size()));
    Changed(points, Pen.Width);
}

void TCanvas::Line(int x1, int y1, int x2, int y2)
{
    UsePen(*bitmap_, Pen);
    MoveToEx(bitmap_->dc.get(), x1, y1, nullptr);
    LineTo(bitmap_->dc.get(), x2, y2);
    const TPoint ends[] = {{x1, y1}, {x2, y2}};
    Changed(ends, Pen.Width);
}

void TCanvas::FillRect(const TRect &rect)
{
    UseBrush(*bitmap_, Brush);
    const RECT area{rect.Left, rect.Top, rect.Right, rect.Bottom};
    ::FillRect(bitmap_->dc.get(), &area, static_cast<HBRUSH>(bitmap_->brush.get()));
    Changed(rect.Left, rect.Top, rect.Right, rect.Bottom, 0);
}
