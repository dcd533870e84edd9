#include "compositor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace {

const QString socketName = "wayland-0"; // in a runtime folder of the compositor's own

// The desktop shell with a plain background of a colour no window shows, no panel, no lock
// screen and no animations that would delay a window's first picture.
const char *const configuration = R"([core]
shell=desktop-shell.so
idle-time=0
[shell]
background-color=0xff802080
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[input-method]
path=
)";

} // namespace

Weston::Weston(const XServer &server, QSize screen, int scale) : scale_(scale)
{
    QFile ini(runtime_.filePath("weston.ini"));
    if (!runtime_.isValid() || !ini.open(QIODevice::WriteOnly) || ini.write(configuration) < 0) {
        problem_ = "no runtime folder for weston";
        return;
    }
    ini.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", server.Display());
    environment.insert("XDG_RUNTIME_DIR", runtime_.path());
    environment.remove("WAYLAND_DISPLAY");
    weston_.setProcessEnvironment(environment);
    weston_.setStandardOutputFile(QProcess::nullDevice());
    weston_.setStandardErrorFile(QProcess::nullDevice());
    // The output's window is as large as the X server's screen and stands at its top-left corner:
    // no window manager moves it.
    weston_.start("weston",
                  {"--backend=x11-backend.so", "--config=" + ini.fileName(), "--socket=" + socketName,
                   "--width=" + QString::number(screen.width() / scale),
                   "--height=" + QString::number(screen.height() / scale), "--scale=" + QString::number(scale),
                   "--use-pixman", "--debug", "--log=" + runtime_.filePath("weston.log")});
    if (!weston_.waitForStarted(5000)) {
        problem_ = "weston did not start";
        return;
    }
    // Ready once the shell has given the output its background.
    QElapsedTimer clock;
    clock.start();
    while (!Scope("scene-graph").contains("background for output")) {
        if (clock.elapsed() > 20000 || weston_.state() != QProcess::Running) {
            problem_ = "weston's shell did not start; its log: " + runtime_.filePath("weston.log");
            return;
        }
        QThread::msleep(100);
    }
    // Every request of every client from here on.
    protocolLog_.setProcessEnvironment(ClientEnvironment());
    protocolLog_.start("weston-debug", {"-o", runtime_.filePath("protocol.log"), "proto"});
    running_ = protocolLog_.waitForStarted(5000);
    if (!running_)
        problem_ = "weston-debug did not start";
}

Weston::~Weston()
{
    for (QProcess *process : {&protocolLog_, &weston_}) {
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished(1000);
    }
    runtime_.setAutoRemove(true);
}

QProcessEnvironment Weston::ClientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY"); // Wayland alone, no way back to X
    environment.insert("XDG_RUNTIME_DIR", runtime_.path());
    environment.insert("WAYLAND_DISPLAY", socketName);
    environment.insert("QT_QPA_PLATFORM", "wayland");
    return environment;
}

// What one of the compositor's debug scopes tells now (weston-debug SCOPE).
QString Weston::Scope(const QString &name)
{
    QProcess client;
    client.setProcessEnvironment(ClientEnvironment());
    client.start("weston-debug", {name});
    if (!client.waitForFinished(5000)) {
        client.kill();
        client.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(client.readAllStandardOutput());
}

// The scene graph lists each view with its role and process, its place on the next line, and
// the part of it that is opaque on the line after:
//     View 0 (role xdg_toplevel, PID 1234, surface ID 16, top-level window 'Form1' of ...):
//         position: (208, 38) -> (1163, 722)
//         [opaque: (211, 68) -> (1160, 719)]     or [fully opaque]
Weston::Toplevel Weston::ToplevelOf(qint64 processId)
{
    static const QRegularExpression view(
        R"(View \d+ \(role xdg_toplevel, PID (\d+),[^\n]*\n)"
        R"(\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\n)"
        R"((?:\s*\[(fully opaque|opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))\])?)");
    const auto rect = [](const QRegularExpressionMatch &m, int first) {
        return m.captured(first).isEmpty()
                   ? QRect()
                   : QRect(QPoint(m.captured(first).toInt(), m.captured(first + 1).toInt()),
                           QPoint(m.captured(first + 2).toInt() - 1, m.captured(first + 3).toInt() - 1));
    };
    const QString graph = Scope("scene-graph");
    for (auto match = view.globalMatch(graph); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(1).toLongLong() == processId)
            return {rect(m, 2), m.captured(6) == "fully opaque" ? rect(m, 2) : rect(m, 7)};
    }
    return {};
}

QString Weston::LastAppId() const
{
    QFile log(runtime_.filePath("protocol.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression request(R"re(xdg_toplevel@\d+\.set_app_id\("([^"]*)"\))re");
    QString id;
    for (auto match = request.globalMatch(QString::fromUtf8(log.readAll())); match.hasNext();)
        id = match.next().captured(1);
    return id;
}

WaylandProgramWindow::WaylandProgramWindow(const XServer &server, Weston &weston, const QString &executable)
    : XProgramWindow(server, executable, weston.ClientEnvironment(), clientSize * weston.Scale()),
      weston_(weston)
{
}

bool WaylandProgramWindow::WaitForWindow(int deadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < deadlineMs && ProcessRunning()) {
        const Weston::Toplevel toplevel = weston_.ToplevelOf(ProcessId());
        if (toplevel.opaque.size() != clientSize_ / weston_.Scale()) { // not shown yet, or not whole
            QThread::msleep(50);
            continue;
        }
        origin_ = toplevel.opaque.topLeft() * weston_.Scale();
        // The compositor draws the pointer into its output, where the window may stand: it waits
        // in the screen's last corner, off the window, for the first click.
        Run("xdotool", {"mousemove", "99999", "99999"}); // past the screen: its corner
        SettleUntil(clock, deadlineMs);
        return true;
    }
    return false;
}

// In the X server's pixels: the output's logical pixels times its scale.
QRect WaylandProgramWindow::FrameGeometry()
{
    const QRect logical = weston_.ToplevelOf(ProcessId()).frame;
    return QRect(logical.topLeft() * weston_.Scale(), logical.size() * weston_.Scale());
}

// The title bar's close button stands at its right end, about 20 pixels in, half its height down.
void WaylandProgramWindow::RequestClose()
{
    const QRect frame = FrameGeometry();
    const int scale = weston_.Scale();
    const int titleBar = origin_.y() - frame.top();
    Click(QPoint(frame.right() - 20 * scale, frame.top() + titleBar / 2) - origin_);
}
