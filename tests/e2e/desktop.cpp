#include "desktop.h"

#include <QElapsedTimer>
#include <QHash>
#include <QProcessEnvironment>
#include <QThread>

namespace {

QProcessEnvironment EnvironmentFor(const QString &display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.remove("QT_QPA_PLATFORM"); // the program under test draws on the X server
    return environment;
}

} // namespace

XServer::XServer()
{
    // -displayfd 1: the server picks a free display and writes its number to stdout.
    xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    if (!xvfb_.waitForStarted(5000))
        return;
    QElapsedTimer clock;
    clock.start();
    while (!xvfb_.canReadLine() && clock.elapsed() < 10000)
        xvfb_.waitForReadyRead(200);
    const QString number = QString::fromLatin1(xvfb_.readLine()).trimmed();
    if (!number.isEmpty())
        display_ = ":" + number;
}

XServer::~XServer()
{
    xvfb_.terminate();
    if (!xvfb_.waitForFinished(3000))
        xvfb_.kill();
    xvfb_.waitForFinished(1000);
}

ProgramWindow::ProgramWindow(const XServer &server, const QString &executable) : display_(server.Display())
{
    program_.setProcessEnvironment(EnvironmentFor(display_));
    program_.start(executable, {});
    program_.waitForStarted(10000);
}

ProgramWindow::~ProgramWindow()
{
    program_.kill();
    program_.waitForFinished(3000);
}

QString ProgramWindow::Run(const QString &program, const QStringList &arguments, int deadlineMs)
{
    QProcess process;
    process.setProcessEnvironment(EnvironmentFor(display_));
    process.start(program, arguments);
    if (!process.waitForFinished(deadlineMs)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool ProgramWindow::WaitForWindow(int deadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < deadlineMs && ProcessRunning()) {
        const QStringList ids = Run("xdotool", {"search", "--onlyvisible", "--name", "^Form1$"}, 2000)
                                    .split('\n', Qt::SkipEmptyParts);
        if (!ids.isEmpty()) {
            windowId_ = ids.first();
            origin_ = Geometry().topLeft();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

QRect ProgramWindow::Geometry()
{
    QHash<QString, int> values;
    const QString shell = Run("xdotool", {"getwindowgeometry", "--shell", windowId_});
    for (const QString &line : shell.split('\n', Qt::SkipEmptyParts)) {
        const QStringList pair = line.split('=');
        if (pair.size() == 2)
            values[pair[0]] = pair[1].toInt();
    }
    return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
}

QString ProgramWindow::Errors()
{
    errors_ += QString::fromUtf8(program_.readAllStandardError());
    return errors_;
}

void ProgramWindow::Click(QPoint place, int repeat, int delayMs)
{
    const QPoint onScreen = origin_ + place;
    Run("xdotool", {"mousemove", QString::number(onScreen.x()), QString::number(onScreen.y()), "click", "--repeat",
                    QString::number(repeat), "--delay", QString::number(delayMs), "1"},
        60000);
}

void ProgramWindow::TypeInto(QPoint field, const QString &text)
{
    Click(field);
    Key("ctrl+a");
    Key("BackSpace");
    Type(text);
}

void ProgramWindow::Type(const QString &text)
{
    Run("xdotool", {"type", "--delay", "20", text});
}

void ProgramWindow::Key(const QString &key)
{
    Run("xdotool", {"key", key});
}

QImage ProgramWindow::Grab()
{
    QProcess import;
    import.setProcessEnvironment(EnvironmentFor(display_));
    import.start("import", {"-window", "root", "-depth", "8", "png:-"});
    if (!import.waitForFinished(10000))
        return {};
    const QImage screen = QImage::fromData(import.readAllStandardOutput(), "PNG");
    return screen.copy(QRect(origin_, QSize(949, 651))).convertToFormat(QImage::Format_RGB32);
}

QImage ProgramWindow::WaitUntil(const std::function<bool(const QImage &)> &seen, int deadlineMs, bool *held)
{
    QElapsedTimer clock;
    clock.start();
    QImage picture;
    do {
        picture = Grab();
        if (!picture.isNull() && seen(picture)) {
            if (held)
                *held = true;
            return picture;
        }
    } while (clock.elapsed() < deadlineMs);
    if (held)
        *held = false;
    return picture;
}

namespace Screen {

bool AllOf(const QImage &picture, const QRect &area, QRgb colour)
{
    return Count(picture, area, colour) == area.width() * area.height();
}

int Count(const QImage &picture, const QRect &area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += picture.pixel(x, y) == colour;
    return count;
}

QList<QRgb> WallColours(const QImage &picture)
{
    static const QRgb fixed[] = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 255, 255)};
    QHash<QRgb, int> counts;
    for (int y = drawingArea.top(); y <= drawingArea.bottom(); ++y)
        for (int x = drawingArea.left(); x <= drawingArea.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000];
    QList<QRgb> walls;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() >= 200 && std::find(std::begin(fixed), std::end(fixed), it.key()) == std::end(fixed))
            walls.append(it.key());
    return walls;
}

QRect BoxOf(const QImage &picture, const QRect &area, QRgb colour)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace Screen
