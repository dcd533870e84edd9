#pragma once

#include "desktop.h"

#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

// A Wayland compositor of the test's own: weston with its X11 backend, whose output is a window
// of the test's X server. xdotool's pointer and keys reach its clients through that window, and
// its pictures are read from the X server like any other window's. Its debug protocol (--debug)
// tells where it placed each window and what each client asked of it.
class Weston {
public:
    // An output as large as the X server's screen, at that whole scale (1 or 2).
    Weston(const XServer &server, QSize screen, int scale = 1);
    ~Weston();
    Weston(const Weston &) = delete;
    Weston &operator=(const Weston &) = delete;

    bool Running() const { return running_; }
    QString Problem() const { return problem_; }
    int Scale() const { return scale_; }
    // The environment in which a program is a client of this compositor and of no X server.
    QProcessEnvironment ClientEnvironment() const;

    // The top-level window of that process as the compositor's scene graph holds it, in the
    // output's logical pixels: its place, title bar and frame included, and the part of it that
    // the program declared opaque, its client area. Empty while it has none.
    struct Toplevel {
        QRect frame;
        QRect opaque;
    };
    Toplevel ToplevelOf(qint64 processId);
    // The last app id a client asked for (xdg_toplevel.set_app_id), as the protocol log shows it.
    QString LastAppId() const;

private:
    QString Scope(const QString &name);

    QTemporaryDir runtime_; // XDG_RUNTIME_DIR: the compositor's socket and the clients'
    QProcess weston_;
    QProcess protocolLog_;
    int scale_;
    bool running_ = false;
    QString problem_;
};

// The Linux program as a client of that compositor (QT_QPA_PLATFORM=wayland), driven and seen
// through the X server that holds the compositor's output. Where its window stands is the
// compositor's choice; Qt draws its title bar and frame around the client area, which it tells the
// compositor is opaque.
class WaylandProgramWindow : public XProgramWindow {
public:
    // At the compositor's scale: a Wayland compositor gives Qt 6.4 whole scales only (a desktop
    // at a fractional scale has it draw at the next whole one and shrinks the picture itself).
    WaylandProgramWindow(const XServer &server, Weston &weston, const QString &executable);

    bool OnWayland() const override { return true; }
    bool WaitForWindow(int deadlineMs = 20000) override;
    QRect FrameGeometry() override;
    // Presses the close button of the title bar: a Wayland compositor asks a window to close
    // only where it draws the window's frame itself.
    void RequestClose() override;
    QString DesktopName() override { return weston_.LastAppId(); }

private:
    Weston &weston_;
};
