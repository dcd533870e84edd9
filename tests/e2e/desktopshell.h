#pragma once

// What a desktop puts around the program on an X display: a window manager that frames windows and keeps
// them out of the panels' way, and panels that reserve rows at the screen's top and bottom.

#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

// Openbox, with its own settings rather than the user's, running until this goes.
class WindowManager {
public:
    explicit WindowManager(const QString &display);
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    // Whether it runs and has said so on the root window (_NET_SUPPORTING_WM_CHECK).
    bool Running() const { return running_; }

private:
    QTemporaryDir settings_;
    QProcess process_;
    bool running_ = false;
};

// Dock windows across the screen's top and bottom that reserve their rows (_NET_WM_STRUT_PARTIAL),
// as a desktop's top bar and bottom panel or taskbar do. A window manager makes the work area
// of them; where none runs (Wine draws its windows' frames itself), the work area is set here as
// a desktop sets it (_NET_WORKAREA).
class Panels {
public:
    Panels(const QString &display, int top, int bottom, bool windowManagerRuns);
    ~Panels();
    Panels(const Panels &) = delete;
    Panels &operator=(const Panels &) = delete;

    // The screen less the panels.
    QRect Expected() const { return expected_; }
    // The work area as the desktop says it is (_NET_WORKAREA); empty where none is said.
    QRect WorkArea() const;
    // Waits until the desktop's work area is the expected one; false if it did not become so.
    bool WaitForWorkArea(int deadlineMs = 10000) const;

private:
    struct Connection;
    Connection *connection_;
    QRect expected_;
};

// Where an X window is on the screen and its size, whatever window manager's frame holds it.
QRect WindowOnScreen(const char *display, unsigned long window);

// What the window manager's frame adds around a client window (_NET_FRAME_EXTENTS); none if it
// has not said.
QMargins FrameExtents(const char *display, unsigned long window);

// Every window repaints itself whole, as after an expose by the X server (xrefresh does the same).
void RefreshScreen(const char *display);
