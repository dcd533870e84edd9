#pragma once

// The plain twin of the Linux canvas's figures: the same house and sweep column drawn straight
// with QPainter on a QImage of the canvas's format, as the Qt backend drew them before the
// toolkit's rasteriser (whose shapes are GDI's; QPainter's are not).

class QImage;

void QPainterHouse(QImage &image, int windows, int x, int y);
void QPainterSweepColumn(QImage &image, int x, int penWidth);
