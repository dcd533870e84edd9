#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

// A real X server of the test's own, on a display it picks itself.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool Running() const { return !display_.isEmpty(); }
    QString Display() const { return display_; }

private:
    QProcess xvfb_;
    QString display_;
};

// The built program running in an X server, seen and driven only from outside: xdotool
// for the mouse and keyboard, screenshots of the screen for what a person would see.
// Places are in the window's client coordinates.
class ProgramWindow {
public:
    ProgramWindow(const XServer &server, const QString &executable);
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow &) = delete;
    ProgramWindow &operator=(const ProgramWindow &) = delete;

    // Waits until the window is mapped; false if it did not appear in time.
    bool WaitForWindow(int deadlineMs = 10000);
    // The window's place and size on the screen.
    QRect Geometry();
    bool ProcessRunning() const { return program_.state() == QProcess::Running; }
    // What the program wrote to stderr so far.
    QString Errors();

    void Click(QPoint place, int repeat = 1, int delayMs = 10);
    // Clicks into a field, selects what it holds and types over it.
    void TypeInto(QPoint field, const QString &text);
    void Type(const QString &text);
    void Key(const QString &key);

    // The client area as it is on the screen now.
    QImage Grab();
    // Grabs until seen() holds for a picture, or the deadline passes; the last picture.
    QImage WaitUntil(const std::function<bool(const QImage &)> &seen, int deadlineMs, bool *held = nullptr);

private:
    QString Run(const QString &program, const QStringList &arguments, int deadlineMs = 10000);

    QString display_;
    QProcess program_;
    QString windowId_;
    QPoint origin_;
    QString errors_;
};

// What the pictures show.
namespace Screen {

// The drawing area's place in the client area.
inline const QRect drawingArea(40, 24, 600, 600);

bool AllOf(const QImage &picture, const QRect &area, QRgb colour);
int Count(const QImage &picture, const QRect &area, QRgb colour);

// The houses' wall colours on the drawing area: colours other than the fixed ones
// (white, black, maroon, aqua) that cover a good part of a house.
QList<QRgb> WallColours(const QImage &picture);

// The bounding box of a colour in an area.
QRect BoxOf(const QImage &picture, const QRect &area, QRgb colour);

} // namespace Screen
