#pragma once

#include <QProcess>
#include <QString>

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
