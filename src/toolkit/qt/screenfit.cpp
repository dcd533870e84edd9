#include "screenfit.h"

#include "frameextents.h"
#include "toolkit/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

#include <cmath>

namespace {

// Larger than window managers' frames at 200 %.
constexpr TFrameMargins largeFrame{16, 80, 16, 16};

// Where the screen's own scale is kept once the program has set another.
constexpr char displayScaleProperty[] = "housesDisplayScale";

// The scale the desktop gives the screen (Xft.dpi on X, the output's scale on Wayland), times
// Qt's scale factor where one is set, as it was before this program changed it.
double DisplayScale(QScreen *screen)
{
    bool known = false;
    const double kept = screen->property(displayScaleProperty).toDouble(&known);
    return known ? kept : screen->devicePixelRatio();
}

// The scale factor that applies to every screen alike (QT_SCALE_FACTOR).
double GlobalFactor()
{
    bool valid = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&valid);
    return valid && factor > 0 ? factor : 1.0;
}

// Qt's own scale for the screen set to the one chosen. Qt offers this only to its own tests and
// its platform plugins: no public interface scales one window or screen. A screen factor of 1 counts
// only once some other factor has been set, so one is set first.
void SetScale(QScreen *screen, double scale)
{
    if (std::abs(screen->devicePixelRatio() - scale) < 1e-9)
        return;
    screen->setProperty(displayScaleProperty, DisplayScale(screen));
    // Qt's factor comes on top of the platform's own scale (a Wayland output's buffer scale).
    const double factor = scale / (GlobalFactor() * screen->handle()->devicePixelRatio());
    if (qFuzzyCompare(factor, 1.0))
        QHighDpiScaling::setScreenFactor(screen, 2.0);
    QHighDpiScaling::setScreenFactor(screen, factor);
}

// In screen pixels. On Wayland a window cannot know the panels, nor where it goes: the whole
// screen counts, in the compositor's coordinates, which its output's scale turns into pixels.
TRect WorkAreaOf(const QScreen *screen)
{
    const QPlatformScreen *native = screen->handle();
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const QRect area = wayland ? native->geometry() : native->availableGeometry();
    const double scale = native->devicePixelRatio();
    return Rect(ScaledLength(area.left(), scale), ScaledLength(area.top(), scale),
                ScaledLength(area.right() + 1, scale), ScaledLength(area.bottom() + 1, scale));
}

// The position in Qt's coordinates whose screen pixels are nearest to `place` and keep a frame of
// this size inside the work area: at a fractional scale not every screen pixel is one of Qt's.
QPoint LogicalPlace(TPoint place, TFrameSize frame, const TRect &workArea, const QScreen *screen)
{
    const QPlatformScreen *native = screen->handle();
    const QPoint first = QHighDpiScaling::mapPositionFromNative(QPoint(place.x, place.y), native);
    const auto score = [&](QPoint logical) {
        const QPoint shown = QHighDpiScaling::mapPositionToNative(logical, native);
        const TPoint at{shown.x(), shown.y()};
        const bool inside = PlaceInside(at, frame, workArea) == at;
        return (inside ? 0 : 1000000) + std::abs(at.x - place.x) + std::abs(at.y - place.y);
    };
    QPoint best = first;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (const QPoint candidate = first + QPoint(dx, dy); score(candidate) < score(best))
                best = candidate;
    return best;
}

} // namespace

QPoint FitToScreen(QPoint storedPlace, QSize storedClient)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->handle())
        return storedPlace;
    const TRect workArea = WorkAreaOf(screen);
    const auto fitWith = [&](const TFrameMargins &frame) {
        return FitWindow({storedPlace.x(), storedPlace.y()}, storedClient.width(), storedClient.height(),
                         DisplayScale(screen), workArea, frame);
    };
    // The window manager is asked for the frame only where it makes a difference: a frame of
    // this size or less leaves the scale and the place as they would be without one.
    TFrameMargins frame;
    TWindowFit fit = fitWith(frame);
    if (const TWindowFit framed = fitWith(largeFrame); framed.Scale != fit.Scale || !(framed.Place == fit.Place)) {
        frame = FrameExtentsOfNewWindow().value_or(TFrameMargins{});
        fit = fitWith(frame);
    }
    SetScale(screen, fit.Scale);
    return LogicalPlace(fit.Place, FrameSize(storedClient.width(), storedClient.height(), fit.Scale, frame), workArea,
                        screen);
}
