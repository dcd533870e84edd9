#pragma once

#include "browserdriver.h"

#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QWebSocket>

#include <optional>

// A browser driven through WebDriver BiDi, over a WebSocket to the browser's own remote agent
// (Firefox's): this object starts the browser, which listens on the port once started, opens one
// session with a tab of its own for its lifetime, and closes the browser at the end.
class BiDiDriver : public BrowserDriver {
public:
    BiDiDriver(const DriverProgram &browser, int port);
    ~BiDiDriver() override;
    BiDiDriver(const BiDiDriver &) = delete;
    BiDiDriver &operator=(const BiDiDriver &) = delete;

    bool Ready() const override;
    QString Problem() const override { return problem_; }

    void Navigate(const QString &url) override;
    QJsonValue Execute(const QString &script) override;
    void Perform(const QJsonObject &sequence) override;
    QImage Screenshot() override;
    bool RunBeforePageScripts(const QString &script) override;

    // The page's viewport, without the browser's toolbars.
    void SetViewport(QSize size);

private:
    bool Connect(const QString &url, int deadlineMs);
    std::optional<QJsonObject> Call(const QString &method, const QJsonObject &parameters, int deadlineMs = 30000);

    QProcess browser_;
    QString log_;
    QWebSocket socket_;
    int lastId_ = 0;
    QString context_;
    QString problem_;
};
