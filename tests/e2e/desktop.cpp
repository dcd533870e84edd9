/*
 * Starts a private Xvfb server, runs the program on it, drives it from outside with xdotool and
 * judges it from pictures of the screen. The server's display name goes into the environment of
 * the helper tools, and normally of the program too, so that they meet on one screen.
 * WaitForWindow has to succeed before clicks and pictures mean anything: it finds the window id
 * and the client area's origin, which later calls use to turn client places into screen places.
 * The Screen functions then count or locate colours in those pictures.
 */
#include "desktop.h"

#include "desktopshell.h"
#include "screenshot.h"
#include "windowmanager.h"
#include "wineprefix.h"
#include "xresources.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <algorithm>

namespace {

QProcessEnvironment EnvironmentFor(const QString &display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.remove("QT_QPA_PLATFORM"); // the program under test draws on the X server
    return environment;
}

// With Qt's scale factor set, as a desktop at that scale sets it.
QProcessEnvironment ScaledBy(QProcessEnvironment environment, double scaleFactor)
{
    environment.insert("QT_ENABLE_HIGHDPI_SCALING", "1");
    environment.insert("QT_SCALE_FACTOR", QString::number(scaleFactor));
    return environment;
}

} // namespace

// Each early return leaves display_ empty, which is what Running() reports, so the name is stored
// as the last step, once the resolution is set too.
XServer::XServer(QSize screen, int dpi) : dpi_(dpi)
{
    // -displayfd 1: the server picks a free display and writes its number to stdout.
    // -noreset: the server lives through the test run, while programs come and go.
    const QString size = QString("%1x%2x24").arg(screen.width()).arg(screen.height());
    xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", size, "-nolisten", "tcp", "-noreset"});
    if (!xvfb_.waitForStarted(5000))
        return;
    QElapsedTimer clock;
    clock.start();
    // The number counts only once its line end has arrived, so one delivered in pieces is not cut
    // short. The wait goes in slices of 200 ms, about 10 seconds in all.
    while (!xvfb_.canReadLine() && clock.elapsed() < 10000)
        xvfb_.waitForReadyRead(200);
    const QString number = QString::fromLatin1(xvfb_.readLine()).trimmed();
    if (number.isEmpty())
        return;
    if (dpi != 96 && !SetXftDpi((":" + number).toLocal8Bit().constData(), dpi))
        return;
    display_ = ":" + number;
}

XServer::~XServer()
{
    xvfb_.terminate();
    if (!xvfb_.waitForFinished(3000))
        xvfb_.kill();
    // Collects the process after a kill; if it has already ended, this returns at once.
    xvfb_.waitForFinished(1000);
}

// The expected client size follows the resolution: at 144 dpi, 949 x 651 times 1.5 rounds to 1424
// x 977. A failed start is not reported here; ProcessRunning() is then false and WaitForWindow
// gives up.
XProgramWindow::XProgramWindow(const XServer &server, const QString &executable, const WinePrefix *wine,
                               bool measureClient)
    : ProgramWindow(
          QSize(qRound(clientSize.width() * server.Dpi() / 96.0), qRound(clientSize.height() * server.Dpi() / 96.0))),
      display_(server.Display()),
      underWine_(wine != nullptr),
      measureClient_(measureClient),
      clientAreaTool_(QFileInfo(executable).dir().filePath("clientarea.exe"))
{
    environment_ = EnvironmentFor(display_);
    if (wine)
        environment_ = wine->Environment(environment_);
    program_.setProcessEnvironment(environment_);
    program_.setStandardOutputFile(QProcess::nullDevice());
    program_.setStandardErrorFile(outputs_.filePath("stderr"));
    if (wine)
        program_.start("wine", {executable});
    else
        program_.start(executable, {});
    program_.waitForStarted(10000);
}

// At a factor of 1.25 the expected client area is 1186 x 814. Only the program gets the scale
// variables; environment_, which the tools use, stays without them.
XProgramWindow::XProgramWindow(const XServer &server, const QString &executable, double scaleFactor)
    : XProgramWindow(server, executable, ScaledBy(EnvironmentFor(server.Display()), scaleFactor),
                     Magnified(clientSize, scaleFactor))
{
}

// The program runs in the environment given, the tools in environment_, which names the X server
// even if the program's does not. display_ must stay declared before environment_, whose
// initializer reads it.
XProgramWindow::XProgramWindow(const XServer &server, const QString &executable,
                               const QProcessEnvironment &programEnvironment, QSize clientSize)
    : ProgramWindow(clientSize),
      display_(server.Display()),
      underWine_(false),
      environment_(EnvironmentFor(display_))
{
    program_.setProcessEnvironment(programEnvironment);
    program_.setStandardOutputFile(QProcess::nullDevice());
    program_.setStandardErrorFile(outputs_.filePath("stderr"));
    program_.start(executable, {});
    program_.waitForStarted(10000);
}

XProgramWindow::~XProgramWindow()
{
    program_.kill();
    program_.waitForFinished(3000);
}

QString XProgramWindow::Run(const QString &program, const QStringList &arguments, int deadlineMs)
{
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(program, arguments);
    // Also false when the tool could not be started. Callers get an empty string then, the same as
    // from a tool that printed nothing.
    if (!process.waitForFinished(deadlineMs)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool XProgramWindow::WaitForWindow(int deadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < deadlineMs && ProcessRunning()) {
        const QStringList ids =
            Run("xdotool", {"search", "--onlyvisible", "--name", "^Form1$"}, 2000).split('\n', Qt::SkipEmptyParts);
        if (ids.isEmpty()) {
            QThread::msleep(50);
            continue;
        }
        windowId_ = ids.first();
        const QRect frame = FrameGeometry();
        if (measureClient_ && !MeasureClientArea(frame))
            return false;
        // The title bar's height is unknown, so the origin is reckoned up from the bottom border.
        // A Wine frame 955 wide and 680 high at the top-left corner has borders of (955 - 949) / 2
        // = 3, and its client area starts at y = 679 + 1 - 3 - 651 = 26.
        const int border = underWine_ ? (frame.width() - clientSize_.width()) / 2 : 0;
        if (!measureClient_)
            origin_ = QPoint(frame.left() + border, frame.bottom() + 1 - border - clientSize_.height());
        if (underWine_)
            Key("shift"); // xdotool's first remapped key in a Wine process is lost unless a plain one went first
        // Shares the clock started above, so settling gets only what is left of the deadline. The
        // window counts as found even if it was still changing then.
        SettleUntil(clock, deadlineMs);
        return true;
    }
    return false;
}

// Read from the X server itself: xdotool counts a window manager's frame twice.
QRect XProgramWindow::FrameGeometry()
{
    return WindowOnScreen(display_.toLocal8Bit().constData(), windowId_.toULong());
}

// The Linux program's X window is its client area. Under Wine it is the whole window, and only
// Windows knows where the client area lies in it: a tool beside the program asks it.
bool XProgramWindow::MeasureClientArea(const QRect &window)
{
    if (!underWine_) {
        origin_ = window.topLeft();
        clientSize_ = window.size();
        return true;
    }
    // The tool's answer is x, y, width and height. Anything else, such as the empty string after a
    // timeout, fails the measurement and leaves origin and size as they were.
    const QStringList numbers = Run("wine", {clientAreaTool_, "Form1"}, 30000).split(' ', Qt::SkipEmptyParts);
    if (numbers.size() != 4)
        return false;
    origin_ = QPoint(numbers[0].toInt(), numbers[1].toInt());
    clientSize_ = QSize(numbers[2].toInt(), numbers[3].toInt());
    return true;
}

QMargins XProgramWindow::FrameExtents()
{
    return ::FrameExtents(display_.toLocal8Bit().constData(), windowId_.toULong());
}

bool XProgramWindow::ProcessRunning()
{
    // QProcess notices an exit only while it handles events or waits, so state() alone could be
    // stale; the 1 ms wait brings it up to date.
    return program_.state() == QProcess::Running && !program_.waitForFinished(1);
}

std::optional<int> XProgramWindow::WaitForExit(int deadlineMs)
{
    // The state is asked first because waitForFinished also returns false for a process that has
    // already ended, which would look like a timeout.
    if (program_.state() != QProcess::NotRunning && !program_.waitForFinished(deadlineMs))
        return std::nullopt;
    if (program_.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return program_.exitCode();
}

QString XProgramWindow::Errors() const
{
    QFile file(outputs_.filePath("stderr"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void XProgramWindow::Click(QPoint place, int repeat, int delayMs)
{
    const QPoint onScreen = origin_ + place;
    // The long deadline leaves room for many repeats: 1000 clicks 10 ms apart already take Run's
    // default 10 seconds.
    Run("xdotool",
        {"mousemove", QString::number(onScreen.x()), QString::number(onScreen.y()), "click", "--repeat",
         QString::number(repeat), "--delay", QString::number(delayMs), "1"},
        60000);
}

// End, then shift+Home: selects the whole line in a Qt field and in a Windows edit control
// alike (a Windows edit control knows no ctrl+a).
void ProgramWindow::TypeInto(QPoint field, const QString &text)
{
    Click(field);
    Key("End");
    Key("shift+Home");
    Key("BackSpace");
    Type(text);
}

void XProgramWindow::Type(const QString &text)
{
    Run("xdotool", {"type", "--delay", "20", text});
}

void XProgramWindow::Key(const QString &key)
{
    Run("xdotool", {"key", key});
}

void XProgramWindow::RequestClose()
{
    AskToClose(display_.toLocal8Bit().constData(), windowId_.toULong());
}

QImage XProgramWindow::GrabScreen()
{
    return GrabRoot(display_.toLocal8Bit().constData());
}

QString XProgramWindow::DesktopName()
{
    return WindowClass(display_.toLocal8Bit().constData(), windowId_.toULong());
}

// Settled: all controls painted, two pictures alike.
void ProgramWindow::SettleUntil(const QElapsedTimer &clock, int deadlineMs)
{
    QImage previous;
    // Needs origin_ and clientSize_ set, as Grab() cuts by them. If the screen cannot be taken,
    // the null picture equals the null previous one and the loop ends at once.
    for (QImage picture = Grab(); picture != previous && clock.elapsed() < deadlineMs; picture = Grab()) {
        previous = picture;
        QThread::msleep(100);
    }
}

QImage ProgramWindow::Grab()
{
    return GrabScreen().copy(QRect(origin_, clientSize_));
}

QImage ProgramWindow::WaitUntil(const std::function<bool(const QImage &)> &seen, int deadlineMs, bool *held)
{
    QElapsedTimer clock;
    clock.start();
    QImage picture;
    // Grabs at least once, even with a deadline of 0. seen() is not called with a null picture,
    // but the picture returned at the deadline can be null.
    do {
        picture = Grab();
        if (!picture.isNull() && seen(picture)) {
            if (held)
                *held = true;
            return picture;
        }
        QThread::msleep(20); // the program's share of the processor, between pictures taken in milliseconds
    } while (clock.elapsed() < deadlineMs);
    if (held)
        *held = false;
    return picture;
}

namespace Screen {

bool AllOf(const QImage &picture, const QRect &area, QRgb colour)
{
    // Compares with the full area, not the part inside the picture: a 10 x 10 area half outside
    // has at most 50 matches of 100 and fails.
    return Count(picture, area, colour) == area.width() * area.height();
}

int Count(const QImage &picture, const QRect &area, QRgb colour)
{
    const QRect shown = area & picture.rect(); // none of a picture that could not be taken
    int count = 0;
    // The comparison includes alpha, so the colour has to be given opaque, as qRgb makes it.
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            count += picture.pixel(x, y) == colour;
    return count;
}

int CountOther(const QImage &picture, const QRect &area, QRgb colour)
{
    // Places outside the picture count as other: for a null picture the result is the whole area.
    return area.width() * area.height() - Count(picture, area, colour);
}

QList<QRgb> WallColours(const QImage &picture, QRgb background, const QRect &area)
{
    const QRgb fixed[] = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 255, 255),
                          background | 0xFF000000};
    const QRect shown = area & picture.rect();
    QHash<QRgb, int> counts;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000];
    QList<QRgb> walls;
    // The threshold of 200 pixels drops colours that appear only in small spots. The order of the
    // result is not fixed, as it comes from a hash.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() >= 200 && std::find(std::begin(fixed), std::end(fixed), it.key()) == std::end(fixed))
            walls.append(it.key());
    return walls;
}

QRect BoxOf(const QImage &picture, const QRect &area, QRgb colour)
{
    const QRect shown = area & picture.rect();
    QRect box;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            if (picture.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    // Stays an empty rectangle when the colour is absent. Pixels at (5, 7) and (9, 8) alone give a
    // box at (5, 7), 5 wide and 2 high.
    return box;
}

} // namespace Screen
