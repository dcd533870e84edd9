#include "screenfit.h"

#include "frameextents.h"
#include "toolkit/windowfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

#include <cmath>

namespace {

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
    const double factor = scale / GlobalFactor();
    if (qFuzzyCompare(factor, 1.0))
        QHighDpiScaling::setScreenFactor(screen, 2.0);
    QHighDpiScaling::setScreenFactor(screen, factor);
}

// On Wayland a window cannot know the panels, nor where it goes: the whole screen counts.
TRect WorkAreaOf(const QScreen *screen)
{
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const QRect area = wayland ? screen->handle()->geometry() : screen->handle()->availableGeometry();
    return Rect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
}

// The position in Qt's coordinates whose screen pixels are `place`, or the nearest inside it.
QPoint LogicalPlace(TPoint place, const QScreen *screen)
{
    const QPoint native(place.x, place.y);
    QPoint logical = QHighDpiScaling::mapPositionFromNative(native, screen->handle());
    const QPoint back = QHighDpiScaling::mapPositionToNative(logical, screen->handle());
    // Rounded the other way where the way back would leave the screen pixels asked for above or
    // left of the work area.
    if (back.x() < native.x())
        logical.rx() += 1;
    if (back.y() < native.y())
        logical.ry() += 1;
    return logical;
}

} // namespace

QPoint FitToScreen(QPoint storedPlace, QSize storedClient)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->handle())
        return storedPlace;
    const TWindowFit fit = FitWindow({storedPlace.x(), storedPlace.y()}, storedClient.width(), storedClient.height(),
                                     DisplayScale(screen), WorkAreaOf(screen),
                                     FrameExtentsOfNewWindow().value_or(TFrameMargins{}));
    SetScale(screen, fit.Scale);
    return LogicalPlace(fit.Place, screen);
}
