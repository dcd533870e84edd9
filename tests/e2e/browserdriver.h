#pragma once

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A program that a driver starts and ends: the browser's driver, or the browser itself. Its
// output, both channels, goes to the log file.
struct DriverProgram {
    QString path;
    QStringList arguments;
    QString log;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// One browser with one page, driven as a person would use it, through the browser's automation
// protocol: classic WebDriver (HTTP and JSON, through a driver program) or WebDriver BiDi (a
// WebSocket to the browser's own remote agent).
class BrowserDriver {
public:
    virtual ~BrowserDriver() = default;

    virtual bool Ready() const = 0;
    // Why there is no session, or the last command that failed and why.
    virtual QString Problem() const = 0;

    // Opens the address; returns once the page has loaded.
    virtual void Navigate(const QString &url) = 0;
    // Runs a function's body in the page; what it returns.
    virtual QJsonValue Execute(const QString &script) = 0;
    // One WebDriver action sequence (pointer or key) performed.
    virtual void Perform(const QJsonObject &sequence) = 0;
    // The viewport as it shows now; a null image when the browser did not give one.
    virtual QImage Screenshot() = 0;
    // Has the script run in every page before the page's own scripts; false when the protocol
    // offers no way to.
    virtual bool RunBeforePageScripts(const QString &script) = 0;
};

// The last lines of a log file, to say why a program did not start.
QString LogTail(const QString &log, int lines = 15);
