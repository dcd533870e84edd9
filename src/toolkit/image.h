#pragma once

#include "controls.h"

#include <memory>
#include <string>

class TCanvas;

// Shows a bitmap at its top-left corner, a bitmap pixel to a pixel of the stored layout: on a
// scaled screen magnified with the window, without smoothing. Nothing until the bitmap exists.
class TImage : public TControl {
public:
    explicit TImage(TComponent *owner);
    ~TImage() override;

    // The first request creates a black bitmap of the control's size; later ones return the same canvas.
    TCanvas *Canvas();
    bool HasBitmap() const { return canvas_ != nullptr; }

    // What a screen reader calls the picture.
    void SetAccessibleName(const std::string &name);

private:
    // The backend's: ties the new canvas to the window, its changes repainted and the whole of it
    // shown.
    void ShowCanvas();

    std::unique_ptr<TCanvas> canvas_;
};
