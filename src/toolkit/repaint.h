#pragma once

// Everything one handler draws shows up together: the parts of a picture that a handler changes
// are gathered while it runs and handed to the window system once, as the rectangle around them
// all, when the handler returns. A house's dozen shapes are then one repaint, not a dozen that the
// window system merges one by one. Outside any handler (a form being made, a test drawing) a change
// is handed over at once. Not for the program.

#include "types.h"

#include <functional>

// One picture's changes; the backend's image makes one and hands it each change its canvas reports.
class GatheredRepaint {
public:
    using Repaint = std::function<void(const TRect &changed)>;

    explicit GatheredRepaint(Repaint repaint) : repaint_(std::move(repaint)) {}
    // A change still gathered goes with the picture.
    ~GatheredRepaint();
    GatheredRepaint(const GatheredRepaint &) = delete;
    GatheredRepaint &operator=(const GatheredRepaint &) = delete;

    void Changed(const TRect &part);

private:
    friend class HandlerRunning;
    void RepaintGathered();

    Repaint repaint_;
    TRect gathered_;
};

// What a canvas tells of its changes (TCanvas::OnChange) where its picture's changes are gathered
// for `repaint`: the backend's image sets it when its canvas is made.
std::function<void(const TRect &changed)> GatheringRepaints(GatheredRepaint::Repaint repaint);

// The handler boundary holds one while a handler runs; handlers called from a handler hold one
// each. When the outermost goes, each picture's gathered change is handed over.
class HandlerRunning {
public:
    HandlerRunning();
    ~HandlerRunning();
    HandlerRunning(const HandlerRunning &) = delete;
    HandlerRunning &operator=(const HandlerRunning &) = delete;
};
