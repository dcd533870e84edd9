#pragma once

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A headless Chromium driven through the WebDriver protocol (HTTP and JSON) by its driver,
// chromedriver, which this object starts and ends, with one browser session for its lifetime.
class WebDriver {
public:
    WebDriver();
    ~WebDriver();
    WebDriver(const WebDriver &) = delete;
    WebDriver &operator=(const WebDriver &) = delete;

    bool Ready() const { return !session_.isEmpty(); }
    QString Problem() const { return problem_; }

    void Navigate(const QString &url);
    // Runs a script's body in the page; what it returns.
    QJsonValue Execute(const QString &script);
    // One WebDriver action sequence (pointer or key) performed.
    void Perform(const QJsonObject &sequence);
    // The viewport as it shows now.
    QImage Screenshot();
    // A command of the browser's own DevTools protocol, through the driver.
    QJsonValue DevTools(const QString &command, const QJsonObject &parameters);

private:
    QJsonValue Call(const QByteArray &method, const QString &path, const QJsonObject &body = {}, int deadlineMs = 30000);

    QNetworkAccessManager network_;
    QProcess driver_;
    QTemporaryDir profile_;
    QString base_;
    QString session_;
    QString problem_;
};

// A folder served over HTTP on 127.0.0.1, as a static web server would; it can be stopped and
// started again on the same address.
class StaticServer {
public:
    explicit StaticServer(const QString &folder);
    ~StaticServer();
    StaticServer(const StaticServer &) = delete;
    StaticServer &operator=(const StaticServer &) = delete;

    bool Start();
    void Stop();
    QString Url() const;

private:
    QString folder_;
    int port_ = 0;
    QProcess server_;
};
