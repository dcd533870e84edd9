/*
 * Draws shapes with Qt into an image in memory and passes the extent of each to Changed. The
 * drawing methods share one order: the painter lives in a block of its own, so that it has
 * finished with the image before Changed runs. Pen and Brush are read afresh at each call.
 */
#include "toolkit/canvas.h"

#include "native.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {

QColor ToQColor(TColor color)
{
    // Red is the lowest byte and blue the third, the reverse of QRgb: 0x0000FF is pure red.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQRgb(QRgb rgb)
{
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

// Qt outlines a QRect one pixel right of and below its last column and row; the box's
// outline runs through its own last column and row instead.
QRect OutlineRect(int x1, int y1, int x2, int y2)
{
    // For x1 = 0 and x2 = 10 the width is 9, which Qt outlines over columns 0 to 9.
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

// One-pixel pens leave out a line's end point (a flat cap); wider pens are centred
// on the outline with round ends and joins.
void SetUpOutline(QPainter &painter, const TPen &pen, const TBrush &brush)
{
    // Qt takes width 0 as a cosmetic pen, so anything below 1 is drawn as 1.
    const int width = std::max(pen.Width, 1);
    painter.setPen(QPen(ToQColor(pen.Color), width, Qt::SolidLine, width == 1 ? Qt::FlatCap : Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(ToQColor(brush.Color));
}

} // namespace

TCanvas::TCanvas(int width, int height)
    : bitmap_(std::make_unique<NativeBitmap>(NativeBitmap{QImage(width, height, QImage::Format_RGB32)}))
{
    // A new QImage's pixels are uninitialized until filled.
    bitmap_->image.fill(Qt::black);
}

TCanvas::~TCanvas() = default;

int TCanvas::Width() const
{
    return bitmap_->image.width();
}

int TCanvas::Height() const
{
    return bitmap_->image.height();
}

TColor TCanvas::Pixels(int x, int y) const
{
    // x and y must lie within the bitmap: QImage defines no result outside it.
    return FromQRgb(bitmap_->image.pixel(x, y));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    {
        QPainter painter(&bitmap_->image);
        SetUpOutline(painter, Pen, Brush);
        painter.drawRect(OutlineRect(x1, y1, x2, y2));
    }
    Changed(x1, y1, x2, y2, Pen.Width);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    {
        QPainter painter(&bitmap_->image);
        SetUpOutline(painter, Pen, Brush);
        painter.drawEllipse(OutlineRect(x1, y1, x2, y2));
    }
    Changed(x1, y1, x2, y2, Pen.Width);
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    QPolygon polygon;
    for (const TPoint &p : points)
        polygon << QPoint(p.x, p.y);
    {
        QPainter painter(&bitmap_->image);
        SetUpOutline(painter, Pen, Brush);
        // Parts the outline winds round twice in one direction are filled too; Qt's default
        // odd-even rule would leave them open.
        painter.drawPolygon(polygon, Qt::WindingFill);
    }
    Changed(points, Pen.Width);
}

void TCanvas::Line(int x1, int y1, int x2, int y2)
{
    {
        QPainter painter(&bitmap_->image);
        SetUpOutline(painter, Pen, Brush);
        painter.drawLine(x1, y1, x2, y2);
    }
    // A line may run leftwards or upwards, so its ends go as points, not as a left-to-right box.
    const TPoint ends[] = {{x1, y1}, {x2, y2}};
    Changed(ends, Pen.Width);
}

void TCanvas::FillRect(const TRect &rect)
{
    {
        QPainter painter(&bitmap_->image);
        // Right and Bottom are exclusive, but a QRect made from two corners includes both: Left 2
        // and Right 5 fill columns 2 to 4.
        painter.fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)),
                         ToQColor(Brush.Color));
    }
    Changed(rect.Left, rect.Top, rect.Right, rect.Bottom, 0);
}
