#pragma once

#include <QProcessEnvironment>
#include <QString>

// A Wine prefix of the test run's own, made afresh, in which Wine draws the windows' frames
// itself, as Windows does, rather than leaving them to a window manager there is none of.
// Its wineserver stays up while the prefix lives, so that each start of the program is quick.
// Its screen resolution is dpi (Windows' display scale: 96 for 100 %, 192 for 200 %).
class WinePrefix {
public:
    explicit WinePrefix(const QString &directory, int dpi = 96);
    ~WinePrefix();
    WinePrefix(const WinePrefix &) = delete;
    WinePrefix &operator=(const WinePrefix &) = delete;

    bool Ready() const { return ready_; }
    QString Directory() const { return directory_; }
    // What went wrong while making the prefix.
    QString Problem() const { return problem_; }

    // base, with Wine pointed at this prefix, offering no downloads and writing no debug output.
    QProcessEnvironment Environment(QProcessEnvironment base) const;

private:
    bool Make();
    bool Wine(const QStringList &arguments, int deadlineMs);
    bool Server(const QString &option, int deadlineMs);

    QString directory_;
    int dpi_;
    bool ready_ = false;
    bool serverStarted_ = false;
    QString problem_;
};
