#include "repaint.h"

#include <algorithm>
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

HandlerRunning::HandlerRunning()
{
    ++handlersRunning;
}

// Taken off the list before each is handed over: a repaint that somehow reached back here finds
// the list as it should be.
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
