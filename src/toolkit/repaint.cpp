#include "repaint.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

int handlersRunning = 0;
std::vector<GatheredRepaint *> gathering; // the pictures with a change gathered, in the order of their first

} // namespace

GatheredRepaint::~GatheredRepaint()
{
    std::erase(gathering, this);
}

void GatheredRepaint::Changed(const TRect &part)
{
    if (handlersRunning == 0) {
        repaint_(part);
        return;
    }
    if (Empty(gathered_))
        gathering.push_back(this);
    gathered_ = Union(gathered_, part);
}

void GatheredRepaint::RepaintGathered()
{
    const TRect gathered = gathered_;
    gathered_ = TRect{};
    repaint_(gathered);
}

// Shared by the notice's copies (a std::function copies what it holds); goes with the canvas.
std::function<void(const TRect &changed)> GatheringRepaints(GatheredRepaint::Repaint repaint)
{
    auto gathered = std::make_shared<GatheredRepaint>(std::move(repaint));
    return [gathered](const TRect &changed) { gathered->Changed(changed); };
}

HandlerRunning::HandlerRunning()
{
    ++handlersRunning;
}

HandlerRunning::~HandlerRunning()
{
    if (--handlersRunning > 0)
        return;
    while (!gathering.empty()) {
        GatheredRepaint *picture = gathering.front();
        gathering.erase(gathering.begin());
        picture->RepaintGathered();
    }
}
