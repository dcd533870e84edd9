/*
 * Builds the canvas once, from the control's size at that moment; later resizing does not remake
 * it.
 */
#include "image.h"

#include "canvas.h"

TCanvas *TImage::Canvas()
{
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(Width(), Height());
        ShowCanvas();
    }
    return canvas_.get();
}
