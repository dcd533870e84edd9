#include "canvas.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {

QColor ToQColor(TColor color)
{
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
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

} // namespace

TCanvas::TCanvas(int width, int height)
    : bitmap_(std::make_unique<QImage>(width, height, QImage::Format_RGB32))
{
    bitmap_->fill(Qt::black);
}

TCanvas::~TCanvas() = default;

int TCanvas::Width() const
{
    return bitmap_->width();
}

int TCanvas::Height() const
{
    return bitmap_->height();
}

TColor TCanvas::Pixels(int x, int y) const
{
    return FromQRgb(bitmap_->pixel(x, y));
}

// One-pixel pens leave out a line's end point (a flat cap); wider pens are centred
// on the outline with round ends and joins.
void TCanvas::SetUpOutline(QPainter &painter) const
{
    const int width = std::max(Pen.Width, 1);
    QPen pen(ToQColor(Pen.Color), width, Qt::SolidLine, width == 1 ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(ToQColor(Brush.Color));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    {
        QPainter painter(bitmap_.get());
        SetUpOutline(painter);
        painter.drawRect(OutlineRect(x1, y1, x2, y2));
    }
    Changed(x1, y1, x2, y2, Pen.Width);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    {
        QPainter painter(bitmap_.get());
        SetUpOutline(painter);
        painter.drawEllipse(OutlineRect(x1, y1, x2, y2));
    }
    Changed(x1, y1, x2, y2, Pen.Width);
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    QPolygon polygon;
    int left = points.front().x, right = left, top = points.front().y, bottom = top;
    for (const TPoint &p : points) {
        polygon << QPoint(p.x, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    {
        QPainter painter(bitmap_.get());
        SetUpOutline(painter);
        painter.drawPolygon(polygon, Qt::WindingFill);
    }
    Changed(left, top, right + 1, bottom + 1, Pen.Width);
}

void TCanvas::Line(int x1, int y1, int x2, int y2)
{
    {
        QPainter painter(bitmap_.get());
        SetUpOutline(painter);
        painter.drawLine(x1, y1, x2, y2);
    }
    Changed(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1, Pen.Width);
}

void TCanvas::FillRect(const TRect &rect)
{
    {
        QPainter painter(bitmap_.get());
        painter.fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)),
                         ToQColor(Brush.Color));
    }
    Changed(rect.Left, rect.Top, rect.Right, rect.Bottom, 0);
}

// A wide pen reaches up to half its width, rounded up, beyond the coordinates.
void TCanvas::Changed(int left, int top, int right, int bottom, int penWidth)
{
    const int reach = penWidth > 1 ? (penWidth + 1) / 2 : 0;
    const QRect touched = QRect(QPoint(left - reach, top - reach), QPoint(right - 1 + reach, bottom - 1 + reach))
                              .intersected(bitmap_->rect());
    if (touched.isEmpty() || !OnChange)
        return;
    OnChange(Rect(touched.left(), touched.top(), touched.right() + 1, touched.bottom() + 1));
}
