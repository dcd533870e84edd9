#pragma once

// The calls TForm1's house figures make (unit1.cpp: Dom1 to Dom3), with the wall colour given,
// on anything that draws as a canvas does: the tests that draw a house both with GDI and with the
// toolkit's rasteriser, and compare either with the program's own, use these. Painter has
// Pen(colour, width), Brush(colour), Rectangle, Ellipse, Polygon and Line as TCanvas's.

#include "toolkit/types.h"

template <class Painter>
void DrawHouse(Painter &painter, int windows, int x, int y, TColor wall)
{
    painter.Brush(wall);
    painter.Pen(clBlack, 3);
    painter.Rectangle(x, y, x + 125, y + 125);
    const TPoint roof[] = {{x, y}, {x + 50, y - 50}, {x + 75, y - 50}, {x + 125, y}};
    painter.Polygon(roof);
    painter.Brush(clMaroon);
    painter.Pen(clMaroon, 2);
    painter.Rectangle(x + 75, y + 75, x + 100, y + 125);
    const TPoint panes[] = {{x + 25, y + 25}, {x + 75, y + 25}, {x + 25, y + 75}};
    for (int i = 0; i < windows && i < 3; ++i) {
        const TPoint at = panes[i];
        painter.Brush(clAqua);
        painter.Pen(clBlack, 2);
        painter.Ellipse(at.x, at.y, at.x + 25, at.y + 25);
        painter.Line(at.x, at.y + 13, at.x + 25, at.y + 13);
        painter.Line(at.x + 12, at.y, at.x + 12, at.y + 25);
    }
}
