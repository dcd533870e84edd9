#pragma once

#include "toolkit/canvas.h"

#include <functional>

// Drawing alone: while it lives, the canvas tells no one what changed, so no repaint is asked
// for. Asking costs next to nothing with Qt, but a round trip to the wineserver under Wine.
class WithoutRepaints {
public:
    explicit WithoutRepaints(TCanvas &canvas) : canvas_(canvas), saved_(canvas.OnChange) { canvas.OnChange = nullptr; }
    ~WithoutRepaints() { canvas_.OnChange = saved_; }
    WithoutRepaints(const WithoutRepaints &) = delete;
    WithoutRepaints &operator=(const WithoutRepaints &) = delete;

private:
    TCanvas &canvas_;
    std::function<void(const TRect &)> saved_;
};
