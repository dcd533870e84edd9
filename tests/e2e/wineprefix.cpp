#include "wineprefix.h"

#include <QDir>
#include <QProcess>

namespace {

const QString framesKey = "HKCU\\Software\\Wine\\X11 Driver";
const QString desktopKey = "HKCU\\Control Panel\\Desktop";

} // namespace

WinePrefix::WinePrefix(const QString &directory, int dpi) : directory_(directory), dpi_(dpi)
{
    ready_ = Make();
}

WinePrefix::~WinePrefix()
{
    if (serverStarted_)
        Server("-k", 10000);
}

QProcessEnvironment WinePrefix::Environment(QProcessEnvironment base) const
{
    base.insert("WINEPREFIX", directory_);
    // No offer to download Mono or Gecko, and no menu entries made in the user's desktop.
    base.insert("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d");
    base.insert("WINEDEBUG", "-all"); // stderr carries only what the program writes
    return base;
}

// Made without a display: Wine falls back to its null driver and shows no dialogue.
bool WinePrefix::Make()
{
    if (QDir(directory_).exists())
        Server("-k", 10000); // what an interrupted run may have left running
    QDir(directory_).removeRecursively();
    if (!QDir().mkpath(directory_)) {
        problem_ = "cannot make " + directory_;
        return false;
    }
    if (!Wine({"wineboot", "--init"}, 120000))
        return false;
    for (const char *setting : {"Managed", "Decorated"})
        if (!Wine({"reg", "add", framesKey, "/v", setting, "/d", "N", "/f"}, 30000))
            return false;
    if (dpi_ != 96 &&
        !Wine({"reg", "add", desktopKey, "/v", "LogPixels", "/t", "REG_DWORD", "/d", QString::number(dpi_), "/f"},
              30000))
        return false;
    if (!Server("-w", 60000)) // the registry is on disk before anything reads it
        return false;
    serverStarted_ = Server("-p", 10000);
    return serverStarted_;
}

bool WinePrefix::Wine(const QStringList &arguments, int deadlineMs)
{
    QProcessEnvironment environment = Environment(QProcessEnvironment::systemEnvironment());
    environment.remove("DISPLAY");
    QProcess wine;
    wine.setProcessEnvironment(environment);
    wine.setProcessChannelMode(QProcess::MergedChannels);
    wine.start("wine", arguments);
    if (wine.waitForFinished(deadlineMs) && wine.exitStatus() == QProcess::NormalExit && wine.exitCode() == 0)
        return true;
    wine.kill();
    wine.waitForFinished(1000);
    problem_ = "wine " + arguments.join(' ') + " failed: " + QString::fromLocal8Bit(wine.readAll());
    return false;
}

// -p: stay up until told; -w: wait until the server has ended; -k: end it and its processes.
bool WinePrefix::Server(const QString &option, int deadlineMs)
{
    QProcess server;
    server.setProcessEnvironment(Environment(QProcessEnvironment::systemEnvironment()));
    server.setStandardOutputFile(QProcess::nullDevice()); // the server, once in the background,
    server.setStandardErrorFile(QProcess::nullDevice());  // holds no pipe of ours
    server.start("wineserver", {option});
    if (server.waitForFinished(deadlineMs))
        return true;
    server.kill();
    server.waitForFinished(1000);
    problem_ = "wineserver " + option + " did not finish";
    return false;
}
