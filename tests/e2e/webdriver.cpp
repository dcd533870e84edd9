#include "webdriver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace {

// A port that nothing listens on just now.
int FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool Listening(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket.waitForConnected(200);
}

bool WaitUntilListening(int port, int deadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < deadlineMs) {
        if (Listening(port))
            return true;
        QThread::msleep(50);
    }
    return false;
}

} // namespace

// The flags keep a headless Chromium from reaching out to the network (which this machine's
// closed network refuses, many times over) and give it a profile of its own.
WebDriver::WebDriver()
{
    const int port = FreePort();
    base_ = QString("http://127.0.0.1:%1").arg(port);
    driver_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    driver_.setStandardOutputFile(QProcess::nullDevice());
    driver_.start("chromedriver", {QString("--port=%1").arg(port)});
    if (!driver_.waitForStarted(10000) || !WaitUntilListening(port, 20000)) {
        problem_ = "chromedriver did not start";
        return;
    }
    const QJsonArray arguments{"--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                               "--disable-background-networking", "--disable-component-update", "--disable-sync",
                               "--disable-quic", "--no-first-run", "--window-size=1280,800",
                               "--force-device-scale-factor=1", "--user-data-dir=" + profile_.path()};
    const QJsonObject options{{"binary", "/usr/bin/chromium"}, {"args", arguments}};
    const QJsonObject capabilities{{"alwaysMatch", QJsonObject{{"browserName", "chrome"}, {"goog:chromeOptions", options}}}};
    const QJsonValue created = Call("POST", "/session", {{"capabilities", capabilities}}, 60000);
    session_ = created.toObject().value("sessionId").toString();
    if (session_.isEmpty())
        problem_ = "no browser session: " + QString::fromUtf8(QJsonDocument(created.toObject()).toJson());
}

WebDriver::~WebDriver()
{
    if (!session_.isEmpty())
        Call("DELETE", "/session/" + session_, {}, 10000);
    driver_.terminate();
    if (!driver_.waitForFinished(3000))
        driver_.kill();
}

void WebDriver::Navigate(const QString &url)
{
    Call("POST", "/session/" + session_ + "/url", {{"url", url}});
}

QJsonValue WebDriver::Execute(const QString &script)
{
    return Call("POST", "/session/" + session_ + "/execute/sync", {{"script", script}, {"args", QJsonArray()}});
}

void WebDriver::Perform(const QJsonObject &sequence)
{
    Call("POST", "/session/" + session_ + "/actions", {{"actions", QJsonArray{sequence}}}, 60000);
}

QImage WebDriver::Screenshot()
{
    const QByteArray png = QByteArray::fromBase64(Call("GET", "/session/" + session_ + "/screenshot").toString().toLatin1());
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

QJsonValue WebDriver::DevTools(const QString &command, const QJsonObject &parameters)
{
    return Call("POST", "/session/" + session_ + "/goog/cdp/execute", {{"cmd", command}, {"params", parameters}});
}

// The value of the driver's answer; an error's object as the value when the command failed.
QJsonValue WebDriver::Call(const QByteArray &method, const QString &path, const QJsonObject &body, int deadlineMs)
{
    QNetworkRequest request(QUrl(base_ + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=utf-8");
    const QByteArray payload = method == "GET" || method == "DELETE" ? QByteArray() : QJsonDocument(body).toJson();
    QNetworkReply *reply = network_.sendCustomRequest(request, method, payload);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    loop.exec();
    if (!reply->isFinished()) {
        reply->abort();
        problem_ = path + ": no answer";
    }
    const QJsonValue value = QJsonDocument::fromJson(reply->readAll()).object().value("value");
    reply->deleteLater();
    return value;
}

StaticServer::StaticServer(const QString &folder) : folder_(folder), port_(FreePort()) {}

StaticServer::~StaticServer()
{
    Stop();
}

bool StaticServer::Start()
{
    server_.setStandardOutputFile(QProcess::nullDevice());
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start("python3", {"-m", "http.server", QString::number(port_), "--bind", "127.0.0.1", "--directory", folder_});
    return server_.waitForStarted(5000) && WaitUntilListening(port_, 10000);
}

void StaticServer::Stop()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(3000))
        server_.kill();
    server_.waitForFinished(1000);
}

QString StaticServer::Url() const
{
    return QString("http://127.0.0.1:%1/").arg(port_);
}
