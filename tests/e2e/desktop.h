#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <optional>

class WinePrefix;

// A real X server of the test's own, on a display it picks itself, with a screen of that size
// and that resolution for the programs (Xft.dpi, as a desktop's display settings set it).
class XServer {
public:
    explicit XServer(QSize screen = QSize(1280, 800), int dpi = 96);
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool Running() const { return !display_.isEmpty(); }
    QString Display() const { return display_; }
    int Dpi() const { return dpi_; }

private:
    QProcess xvfb_;
    QString display_;
    int dpi_;
};

// The window's stored size: its client area.
inline const QSize clientSize(949, 651);

// A stored size or place magnified by a scale, as Qt rounds it to device pixels.
inline QSize Magnified(QSize size, double scale)
{
    return QSize(qRound(size.width() * scale), qRound(size.height() * scale));
}

// The built program running where a person would use it, seen and driven only from outside:
// the mouse and keyboard, and pictures of the screen for what a person would see. Places are in
// the window's client coordinates.
class ProgramWindow {
public:
    virtual ~ProgramWindow() = default;

    virtual bool UnderWine() const { return false; }
    virtual bool InBrowser() const { return false; }
    // On Wayland the compositor places the window, and the program draws its title bar and frame.
    virtual bool OnWayland() const { return false; }
    // The name the desktop knows the window by, to find its desktop entry: its class on X, its
    // app id on Wayland; empty where there is none.
    virtual QString DesktopName() { return {}; }

    // Waits until the window shows, settled; false if it did not appear in time.
    virtual bool WaitForWindow(int deadlineMs = 20000) = 0;
    // The window's place and size on the screen, its frame included.
    virtual QRect FrameGeometry() = 0;
    // Where the client area's top-left corner is on the screen, and its size there.
    QPoint ClientOrigin() const { return origin_; }
    QSize ClientSize() const { return clientSize_; }
    virtual bool ProcessRunning() = 0;
    // The exit code once the process has ended by itself within the deadline; nothing if it
    // still runs then or ended by a signal.
    virtual std::optional<int> WaitForExit(int deadlineMs) = 0;
    // What the program wrote to its error output so far.
    virtual QString Errors() const = 0;

    virtual void Click(QPoint place, int repeat = 1, int delayMs = 10) = 0;
    // Clicks into a field, selects what it holds and types over it.
    void TypeInto(QPoint field, const QString &text);
    virtual void Type(const QString &text) = 0;
    // A key by its X name, with modifiers: "Tab", "space", "shift+Home", "alt+F4".
    virtual void Key(const QString &key) = 0;
    // Asks the window to close, as a window manager does when its close button is pressed.
    virtual void RequestClose() = 0;

    // The whole screen, and the client area, as they are now.
    virtual QImage GrabScreen() = 0;
    QImage Grab();
    // Grabs until seen() holds for a picture, or the deadline passes; the last picture.
    QImage WaitUntil(const std::function<bool(const QImage &)> &seen, int deadlineMs, bool *held = nullptr);

protected:
    explicit ProgramWindow(QSize clientSize) : clientSize_(clientSize) {}

    // Waits, until the deadline at the latest, for the window to be painted whole.
    void SettleUntil(const QElapsedTimer &clock, int deadlineMs);

    QPoint origin_;
    QSize clientSize_;
};

// The built program in an X server: xdotool for the mouse and keyboard, pictures of the
// screen straight from the X server.
//
// The Linux program's X window is its client area: with no window manager there is no frame.
// Under Wine the X window is the whole window, frame and title bar that Wine draws included;
// left, right and bottom borders are equally wide, as on Windows.
class XProgramWindow : public ProgramWindow {
public:
    // Starts the executable, under Wine in that prefix when one is given. On a server of more
    // than 96 dpi the client area is expected at the stored size times dpi / 96; with
    // measureClient, at whatever size it has when it shows (the Windows program's asked of Wine by
    // clientarea.exe, which the Windows test build puts beside it).
    XProgramWindow(const XServer &server, const QString &executable, const WinePrefix *wine = nullptr,
                   bool measureClient = false);
    // The Linux program scaled by Qt's scale factor (QT_SCALE_FACTOR), as on a desktop at that scale.
    XProgramWindow(const XServer &server, const QString &executable, double scaleFactor);
    ~XProgramWindow() override;
    XProgramWindow(const XProgramWindow &) = delete;
    XProgramWindow &operator=(const XProgramWindow &) = delete;

    bool UnderWine() const override { return underWine_; }
    bool WaitForWindow(int deadlineMs = 20000) override;
    QRect FrameGeometry() override;
    // What the window manager's frame adds around the X window; none where no window manager
    // frames it.
    QMargins FrameExtents();
    bool ProcessRunning() override;
    std::optional<int> WaitForExit(int deadlineMs) override;
    QString Errors() const override;
    void Click(QPoint place, int repeat = 1, int delayMs = 10) override;
    void Type(const QString &text) override;
    void Key(const QString &key) override;
    void RequestClose() override;
    QImage GrabScreen() override;
    QString DesktopName() override;

protected:
    // Starts the executable with that environment; xdotool still drives the X server.
    XProgramWindow(const XServer &server, const QString &executable, const QProcessEnvironment &programEnvironment,
                   QSize clientSize);
    QString Run(const QString &program, const QStringList &arguments, int deadlineMs = 10000);
    bool MeasureClientArea(const QRect &window);
    qint64 ProcessId() const { return program_.processId(); }

private:
    QString display_;
    bool underWine_;
    bool measureClient_ = false;
    QString clientAreaTool_;
    QProcessEnvironment environment_;
    QTemporaryDir outputs_;
    QProcess program_;
    QString windowId_;
};

// What the pictures show.
namespace Screen {

// The drawing area's place in the client area.
inline const QRect drawingArea(40, 24, 600, 600);

bool AllOf(const QImage &picture, const QRect &area, QRgb colour);
int Count(const QImage &picture, const QRect &area, QRgb colour);
// Pixels in the area that are not of that colour.
int CountOther(const QImage &picture, const QRect &area, QRgb colour);

// The houses' wall colours on the drawing area: colours other than the fixed ones (white,
// black, maroon, aqua) and the window's background, which the area shows until it is first
// whitened, that cover a good part of a house.
QList<QRgb> WallColours(const QImage &picture, QRgb background, const QRect &area = drawingArea);

// The bounding box of a colour in an area.
QRect BoxOf(const QImage &picture, const QRect &area, QRgb colour);

} // namespace Screen
