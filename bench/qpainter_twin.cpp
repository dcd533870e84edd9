#include "qpainter_twin.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace {

// One QPainter for each operation, as the canvas's operations each stand alone.
struct Tools {
    QColor pen;
    int width;
    QColor brush;
};

// Qt outlines a QRect one pixel right of and below its last column and row; a one-pixel pen
// has a flat cap, wider ones round ends and joins.
void SetUp(QPainter &painter, const Tools &tools)
{
    painter.setPen(
        QPen(tools.pen, tools.width, Qt::SolidLine, tools.width == 1 ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(tools.brush);
}

void Rectangle(QImage &image, const Tools &tools, int x1, int y1, int x2, int y2)
{
    QPainter painter(&image);
    SetUp(painter, tools);
    painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void Ellipse(QImage &image, const Tools &tools, int x1, int y1, int x2, int y2)
{
    QPainter painter(&image);
    SetUp(painter, tools);
    painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void Line(QImage &image, const Tools &tools, int x1, int y1, int x2, int y2)
{
    QPainter painter(&image);
    SetUp(painter, tools);
    painter.drawLine(x1, y1, x2, y2);
}

void Window(QImage &image, int x, int y)
{
    const Tools tools{Qt::black, 2, QColor(0, 255, 255)};
    Ellipse(image, tools, x, y, x + 25, y + 25);
    Line(image, tools, x, y + 13, x + 25, y + 13);
    Line(image, tools, x + 12, y, x + 12, y + 25);
}

} // namespace

void QPainterHouse(QImage &image, int windows, int x, int y)
{
    const Tools walls{Qt::black, 3, QColor(0x66, 0x33, 0x99)};
    Rectangle(image, walls, x, y, x + 125, y + 125);
    {
        QPolygon roof;
        roof << QPoint(x, y) << QPoint(x + 50, y - 50) << QPoint(x + 75, y - 50) << QPoint(x + 125, y);
        QPainter painter(&image);
        SetUp(painter, walls);
        painter.drawPolygon(roof, Qt::WindingFill);
    }
    const QColor maroon(128, 0, 0);
    Rectangle(image, {maroon, 2, maroon}, x + 75, y + 75, x + 100, y + 125);
    Window(image, x + 25, y + 25);
    if (windows >= 2)
        Window(image, x + 75, y + 25);
    if (windows >= 3)
        Window(image, x + 25, y + 75);
}

void QPainterSweepColumn(QImage &image, int x, int penWidth)
{
    Line(image, {Qt::white, penWidth, Qt::white}, x, 0, x, 600);
}
