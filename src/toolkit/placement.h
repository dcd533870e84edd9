#pragma once

// Where a window opens and how far it is magnified: whole inside the work area of its screen (the
// screen less its panels, docks and taskbar), frame included. At the display's scale when the
// window fits there; otherwise at the largest scale that does, but never below 100 %, below
// which the drawing area would lose rows and columns of its bitmap.
//
// The scales tried below the display's go down in steps of one dot per inch (1/96): the largest
// window that fits is what matters to the user, and every scale is as sharp as any other, since
// the drawing area is magnified nearest-neighbour at any factor and text is drawn at the screen's
// resolution at any size. Windows lays a window out at a whole number of dots per inch too.

#include "types.h"

// What a window's frame (borders and title bar) adds around its client area, in screen pixels.
struct TFrameMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// A window's whole size on the screen, frame included, in screen pixels.
struct TFrameSize {
    int Width = 0;
    int Height = 0;
};

struct TWindowFit {
    double Scale = 1; // screen pixels per stored pixel
    TPoint Place;     // the frame's top-left corner, in screen pixels
};

// A stored length shown at scale, to the nearest screen pixel (a half rounds up).
int ScaledLength(int stored, double scale);

// The frame's size around a client area of the stored size shown at scale.
TFrameSize FrameSize(int clientWidth, int clientHeight, double scale, const TFrameMargins &frame);

// The scale for a client area of the stored size inside the work area.
double FitScale(int clientWidth, int clientHeight, double displayScale, const TRect &workArea,
                const TFrameMargins &frame);

// The place nearest to `wanted` at which a frame of this size lies inside the work area; its
// top-left corner where it is too large.
TPoint PlaceInside(TPoint wanted, TFrameSize frame, const TRect &workArea);

// Both: the scale, and the stored place times it, moved as little as the work area needs (to the
// work area's top-left corner for a window that cannot lie inside it).
TWindowFit FitWindow(TPoint storedPlace, int clientWidth, int clientHeight, double displayScale, const TRect &workArea,
                     const TFrameMargins &frame);
