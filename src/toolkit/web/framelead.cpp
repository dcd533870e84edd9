/*
 * Works out how far ahead to ask for a frame, learning from the delays after long pauses. Two soon
 * frames in a row drop the lead to zero; a late one while trying settles on the full lead for
 * good.
 */
#include "framelead.h"

#include <algorithm>

double FrameLead::Ms() const
{
    switch (frames_) {
    case Frames::trying:
        return std::max(0.0, aheadMs - beatMs_ / 2);
    case Frames::onDemand:
        return 0.0;
    case Frames::unknown:
    case Frames::keepToDisplay:
        break;
    }
    return aheadMs;
}

void FrameLead::AfterWait(double pauseMs, double delayMs)
{
    // With a beat of 16 ms, pauses under 48 ms teach nothing, and soon means under 4 ms.
    if (beatMs_ <= 0 || pauseMs < 3 * beatMs_)
        return;
    const bool soon = delayMs < beatMs_ / 4;
    switch (frames_) {
    case Frames::unknown:
        frames_ = soon ? Frames::trying : Frames::unknown;
        break;
    case Frames::trying:
        frames_ = soon ? Frames::onDemand : Frames::keepToDisplay;
        break;
    case Frames::onDemand:
        // A busy moment, or frames that keep to the display after all: ask ahead, and learn again.
        frames_ = soon ? Frames::onDemand : Frames::unknown;
        break;
    case Frames::keepToDisplay:
        break;
    }
}
