#pragma once

#include "browserdriver.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSize>

// A browser driven through classic WebDriver (HTTP and JSON) by its driver program (chromedriver,
// WebKitWebDriver), which this object starts and ends, with one browser session for its lifetime,
// or until the driver deletes it (when the page's process crashed or hangs).
class WebDriver : public BrowserDriver {
public:
    // The driver listens on the port once started; the session asks for those capabilities.
    WebDriver(const DriverProgram &driver, int port, const QJsonObject &capabilities);
    ~WebDriver() override;
    WebDriver(const WebDriver &) = delete;
    WebDriver &operator=(const WebDriver &) = delete;

    bool Ready() const override { return !session_.isEmpty(); }
    QString Problem() const override { return problem_; }

    void Navigate(const QString &url) override;
    QJsonValue Execute(const QString &script) override;
    void Perform(const QJsonObject &sequence) override;
    QImage Screenshot() override;
    bool RunBeforePageScripts(const QString &script) override;

    // The browser's window, its toolbars included.
    void SetWindowSize(QSize size);

private:
    QJsonValue Call(const QByteArray &method, const QString &command, const QJsonObject &body = {},
                    int deadlineMs = 30000);

    QNetworkAccessManager network_;
    QProcess driver_;
    QString log_;
    QString base_;
    QString session_;
    QString problem_;
};
