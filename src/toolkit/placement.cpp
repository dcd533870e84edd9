#include "placement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int dotsPerInch = 96; // a scale of 1, in the steps tried

// A hair for the product of a length and a scale that should land on a whole or half number.
constexpr double tolerance = 1e-9;

bool Inside(TFrameSize size, const TRect &workArea)
{
    return size.Width <= workArea.Right - workArea.Left && size.Height <= workArea.Bottom - workArea.Top;
}

bool Fits(int clientWidth, int clientHeight, double scale, const TRect &workArea, const TFrameMargins &frame)
{
    return Inside(FrameSize(clientWidth, clientHeight, scale, frame), workArea);
}

int Clamp(int wanted, int low, int high)
{
    return std::max(low, std::min(wanted, high));
}

} // namespace

int ScaledLength(int stored, double scale)
{
    return static_cast<int>(std::floor(stored * scale + 0.5 + tolerance));
}

TFrameSize FrameSize(int clientWidth, int clientHeight, double scale, const TFrameMargins &frame)
{
    return {frame.Left + ScaledLength(clientWidth, scale) + frame.Right,
            frame.Top + ScaledLength(clientHeight, scale) + frame.Bottom};
}

double FitScale(int clientWidth, int clientHeight, double displayScale, const TRect &workArea,
                const TFrameMargins &frame)
{
    if (displayScale <= 1 || Fits(clientWidth, clientHeight, displayScale, workArea, frame))
        return displayScale;
    // The largest whole number of dots per inch below the display's own.
    int dots = static_cast<int>(std::ceil(displayScale * dotsPerInch - tolerance)) - 1;
    for (; dots > dotsPerInch; --dots) {
        const double scale = static_cast<double>(dots) / dotsPerInch;
        if (Fits(clientWidth, clientHeight, scale, workArea, frame))
            return scale;
    }
    return 1;
}

TPoint PlaceInside(TPoint wanted, TFrameSize frame, const TRect &workArea)
{
    return {Clamp(wanted.x, workArea.Left, workArea.Right - frame.Width),
            Clamp(wanted.y, workArea.Top, workArea.Bottom - frame.Height)};
}

TWindowFit FitWindow(TPoint storedPlace, int clientWidth, int clientHeight, double displayScale, const TRect &workArea,
                     const TFrameMargins &frame)
{
    const double scale = FitScale(clientWidth, clientHeight, displayScale, workArea, frame);
    const TPoint wanted{ScaledLength(storedPlace.x, scale), ScaledLength(storedPlace.y, scale)};
    const TFrameSize size = FrameSize(clientWidth, clientHeight, scale, frame);
    // A window too large for the screen even at 100 % starts where the user can reach most of it.
    if (!Inside(size, workArea))
        return {scale, {workArea.Left, workArea.Top}};
    return {scale, PlaceInside(wanted, size, workArea)};
}
