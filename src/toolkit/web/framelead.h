#pragma once

// How long before a tick's slot the page asks for the frame that is to show it (TickSchedule::Plan).
// A frame asked for is the first to begin after the asking. Where the frames keep to the display,
// the page asks half a frame at 60 Hz ahead: that is how late a browser's timer may wake up on a
// busy machine and still ask before the slot's frame begins. The slot's frame is the one that
// comes, unless one begins within the lead: that one is then a frame's work for the browser with
// nothing to show, and the page asks again from it (a 250 ms timer's slots keep their place among
// 60 Hz frames, so about one run in two pays it at each tick). A browser may instead begin a frame
// as soon as it is asked for one after a pause (headless Chromium does, within a millisecond, and
// keeps a 60 Hz beat from that frame on for the next two or three): there a frame asked for ahead
// of the slot comes before it, empty, and the next only a beat later. There the page asks at the
// slot itself.
//
// Which kind the frames are is learnt from those asked for at the end of a wait, after a pause of
// three beats or more since the last frame, once the page has seen the beat: the time from a frame
// to the next, asked for by that frame. A frame that comes within a quarter of a beat of its asking
// may be of either kind; from the next tick on the page asks half a beat later in the beat's
// phase, still ahead of the slot's frame where the frames keep to the display. If the next tick's
// frame too comes so soon, the frames come on demand, and the page asks at the slot while they
// keep doing so; if not, they keep to the display, and the page asks ahead from then on.
class FrameLead {
public:
    static constexpr double aheadMs = 8.0;

    double Ms() const;

    // A frame asked for at the end of a wait, pauseMs after the last frame, has begun delayMs
    // after the asking.
    void AfterWait(double pauseMs, double delayMs);
    // A frame asked for by the last frame has begun, sinceMs after that one.
    void AfterFrame(double sinceMs) { beatMs_ = sinceMs; }

private:
    enum class Frames { unknown, trying, onDemand, keepToDisplay };
    Frames frames_ = Frames::unknown;
    double beatMs_ = 0; // none seen yet
};
