#include "toolkit/canvas.h"

#include "native.h"
#include "toolkit/backend.h"

#include <algorithm>

// The bitmap is the QImage that the image control shows; the toolkit's rasteriser draws on its
// memory (rastercanvas.cpp), as GDI draws on the Windows build's: QPainter's shapes differ from GDI's.

TCanvas::TCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bitmap_(std::make_unique<NativeBitmap>(NativeBitmap{QImage(width_, height_, QImage::Format_RGB32)}))
{
    bitmap_->image.fill(Qt::black);
}

TCanvas::~TCanvas() = default;

TColor TCanvas::Pixels(int x, int y) const
{
    const QRgb rgb = bitmap_->image.pixel(x, y);
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

// Each row of 32-bit pixels starts on a 32-bit boundary: the stride is a whole number of pixels.
raster::Bitmap PixelsOf(NativeBitmap &bitmap)
{
    QImage &image = bitmap.image;
    return {reinterpret_cast<std::uint32_t *>(image.bits()), image.width(), image.height(), image.bytesPerLine() / 4};
}

// Format_RGB32: 0xFFRRGGBB.
std::uint32_t PixelOf(TColor colour)
{
    const auto c = static_cast<std::uint32_t>(colour);
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
