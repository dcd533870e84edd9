/*
 * Puts a desktop's surroundings on an X display and reads back what the display says of them. One
 * class runs Openbox from a private settings folder and blocks until it has announced itself; the
 * other draws docks and compares the work area on the root window with the one it computed. The
 * panels hold one X connection for their whole life, because their windows vanish when it closes.
 * The free functions open a connection for a single call and return an empty result, or do
 * nothing, when the display cannot be opened.
 */
#include "desktopshell.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace {

// A window property of 32-bit cardinals; empty if it is not set.
std::vector<long> Cardinals(Display *connection, Window window, const char *name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(connection, window, XInternAtom(connection, name, False), 0, 64, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands over items of format 32 as C longs, 8 bytes each on 64-bit Linux, so reading
        // them as 32-bit integers would give wrong values. A property of another type leaves count
        // at 0 and the result empty.
        const auto *longs = reinterpret_cast<const long *>(data);
        values.assign(longs, longs + count);
    }
    // Xlib allocates the buffer and the caller frees it, also where its format was not the one
    // wanted.
    if (data)
        XFree(data);
    return values;
}

bool HasWindowManager(Display *connection)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    const bool found = XGetWindowProperty(connection, DefaultRootWindow(connection),
                                          XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data)
        XFree(data);
    return found;
}

// Openbox as it comes, less its menus (none is installed for it here) and its desktops' margins.
const char openboxSettings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <placement><policy>Smart</policy></placement>
  <margins><top>0</top><bottom>0</bottom><left>0</left><right>0</right></margins>
  <desktops><number>1</number></desktops>
  <menu></menu>
</openbox_config>
)";

} // namespace

// Each early return leaves running_ false, which is how a caller learns of the failure.
WindowManager::WindowManager(const QString &display)
{
    const QString settings = settings_.filePath("rc.xml");
    QFile file(settings);
    if (!file.open(QIODevice::WriteOnly) || file.write(openboxSettings) < 0)
        return;
    // Closing flushes QFile's buffer, so the settings are on disk before openbox reads them.
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("XDG_CONFIG_HOME", settings_.path()); // none of the user's own settings
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start("openbox", {"--sm-disable", "--config-file", settings});
    if (!process_.waitForStarted(10000))
        return;
    Display *connection = XOpenDisplay(display.toLocal8Bit().constData());
    if (!connection)
        return;
    QElapsedTimer clock;
    clock.start();
    // A started process does not manage windows yet, so the root window is asked every 20 ms, for
    // about 10 s at most. The assignment in the condition keeps the last answer.
    while (!(running_ = HasWindowManager(connection)) && clock.elapsed() < 10000 &&
           process_.state() == QProcess::Running)
        QThread::msleep(20);
    XCloseDisplay(connection);
}

// Asks first and kills after 3 s. The last wait collects a killed process before process_ is
// destroyed; settings_ is declared before it and so outlives it.
WindowManager::~WindowManager()
{
    process_.terminate();
    if (!process_.waitForFinished(3000))
        process_.kill();
    process_.waitForFinished(1000);
}

// Defined here, so that Xlib's types and its macros such as None and True stay out of the header.
struct Panels::Connection {
    Display *display = nullptr;
    std::vector<Window> panels;
};

namespace {

// A dock across the screen's whole width at rows top .. top + height - 1, reserving them.
Window Dock(Display *connection, int top, int height, bool atTop)
{
    const int width = DisplayWidth(connection, DefaultScreen(connection));
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x303030;
    const Window root = DefaultRootWindow(connection);
    const Window dock = XCreateWindow(connection, root, 0, top, unsigned(width), unsigned(height), 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWBackPixel, &attributes);
    const Atom type = XInternAtom(connection, "_NET_WM_WINDOW_TYPE_DOCK", False);
    // Data of format 32 must be passed as an array of longs; an Atom is an unsigned long, so its
    // address will do.
    XChangeProperty(connection, dock, XInternAtom(connection, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&type), 1);
    // left, right, top, bottom, then the start and end of each along its edge
    long strut[12] = {0, 0, atTop ? height : 0, atTop ? 0 : height, 0, 0, 0, 0, 0, width - 1, 0, width - 1};
    // A bottom panel of 48 rows on a screen 1366 wide gives 0, 0, 0, 48, then four zeros, then 0,
    // 1365 twice. The top edge's range is filled in too, but its thickness of 0 reserves nothing.
    XChangeProperty(connection, dock, XInternAtom(connection, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(strut), 12);
    // The older property is just the first four numbers, for a window manager that does not read
    // the partial one.
    XChangeProperty(connection, dock, XInternAtom(connection, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(strut), 4);
    // Where it asks to be: a window manager otherwise places it as it likes.
    XSizeHints hints{};
    hints.flags = USPosition | PPosition | USSize | PSize;
    hints.x = 0;
    hints.y = top;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(connection, dock, &hints);
    // Mapped last, since a window manager reads the type, struts and hints when it takes the
    // window in.
    XMapWindow(connection, dock);
    return dock;
}

} // namespace

Panels::Panels(const QString &name, int top, int bottom, bool windowManagerRuns) : connection_(new Connection)
{
    connection_->display = XOpenDisplay(name.toLocal8Bit().constData());
    Display *display = connection_->display;
    if (!display)
        return;
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    // On 1920 x 1080 with 28 rows above and 48 below this is 1920 x 1004 at (0, 28).
    expected_ = QRect(0, top, width, height - top - bottom);
    // A height of 0 means no panel: X refuses to create a window without rows.
    if (top > 0)
        connection_->panels.push_back(Dock(display, 0, top, true));
    if (bottom > 0)
        connection_->panels.push_back(Dock(display, height - bottom, bottom, false));
    if (!windowManagerRuns) {
        const long area[4] = {expected_.x(), expected_.y(), expected_.width(), expected_.height()};
        XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_WORKAREA", False), XA_CARDINAL,
                        32, PropModeReplace, reinterpret_cast<const unsigned char *>(area), 4);
    }
    // Waits until the server has handled all this, so a client that connects afterwards finds the
    // panels there.
    XSync(display, False);
}

Panels::~Panels()
{
    if (connection_->display)
        XCloseDisplay(connection_->display); // the panels go with their connection
    delete connection_;
}

QRect Panels::WorkArea() const
{
    Display *display = connection_->display;
    if (!display)
        return {};
    const std::vector<long> area = Cardinals(display, DefaultRootWindow(display), "_NET_WORKAREA");
    // The property holds four numbers for each desktop; the first desktop's are taken.
    return area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : QRect();
}

bool Panels::WaitForWorkArea(int deadlineMs) const
{
    QElapsedTimer clock;
    clock.start();
    while (WorkArea() != expected_ && clock.elapsed() < deadlineMs)
        QThread::msleep(20);
    // Read once more, so a change that arrived during the last sleep still counts.
    return WorkArea() == expected_;
}

QRect WindowOnScreen(const char *display, unsigned long window)
{
    Display *connection = XOpenDisplay(display);
    if (!connection)
        return {};
    Window root = None;
    Window child = None;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    QRect place;
    // XGetGeometry gives a position relative to the parent, which may be a window manager's frame.
    // Translating the window's own (0, 0) to the root overwrites x and y with the place on the
    // screen.
    if (XGetGeometry(connection, window, &root, &x, &y, &width, &height, &border, &depth) &&
        XTranslateCoordinates(connection, window, root, 0, 0, &x, &y, &child))
        place = QRect(x, y, int(width), int(height));
    XCloseDisplay(connection);
    return place;
}

QMargins FrameExtents(const char *display, unsigned long window)
{
    Display *connection = XOpenDisplay(display);
    if (!connection)
        return {};
    const std::vector<long> extents = Cardinals(connection, window, "_NET_FRAME_EXTENTS");
    XCloseDisplay(connection);
    if (extents.size() != 4)
        return {};
    // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
    // bottom: 1, 1, 20, 5 becomes QMargins(1, 20, 1, 5).
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

void RefreshScreen(const char *display)
{
    Display *connection = XOpenDisplay(display);
    if (!connection)
        return;
    const int screen = DefaultScreen(connection);
    XSetWindowAttributes attributes{};
    // Keeps a window manager from framing or moving the cover, which must lie over the whole
    // screen.
    attributes.override_redirect = True;
    attributes.background_pixmap = None; // shows what lies below until it goes, then all is exposed
    const Window cover = XCreateWindow(connection, DefaultRootWindow(connection), 0, 0,
                                       unsigned(DisplayWidth(connection, screen)),
                                       unsigned(DisplayHeight(connection, screen)), 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect | CWBackPixmap, &attributes);
    XMapWindow(connection, cover);
    XDestroyWindow(connection, cover);
    // The server has handled the cover's removal once this returns; the programs' repaints may
    // still follow.
    XSync(connection, False);
    XCloseDisplay(connection);
}
