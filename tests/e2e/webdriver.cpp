/*
 * Starts a driver program as a child process and sends it commands over HTTP on the loopback
 * address, blocking until each is answered or its deadline passes. Every command goes through
 * Call, which waits in an event loop of its own, returns the answer's "value" and notes failures
 * in problem_. The driver must be listening before the session is asked for; the id it returns
 * then goes into the path of later commands. A later success does not clear problem_, so it holds
 * the latest failure, not the state of the last command.
 */
#include "webdriver.h"

#include "ports.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>

namespace {

// A value that is no object, such as a string or null, converts to an empty object and so counts
// as no failure.
bool Failed(const QJsonValue &value)
{
    return value.toObject().contains("error");
}

} // namespace

WebDriver::WebDriver(const DriverProgram &driver, int port, const QJsonObject &capabilities)
    : log_(driver.log),
      base_(QString("http://127.0.0.1:%1").arg(port))
{
    driver_.setProcessEnvironment(driver.environment);
    driver_.setProcessChannelMode(QProcess::MergedChannels);
    driver_.setStandardOutputFile(driver.log);
    driver_.start(driver.path, driver.arguments);
    // A started process may not accept connections yet, so the port is waited for as well.
    if (!driver_.waitForStarted(10000) || !WaitUntilListening(port, 20000)) {
        problem_ = driver.path + " did not start: " + LogTail(driver.log);
        return;
    }
    const QJsonValue created = Call("POST", "/session", {{"capabilities", QJsonObject{{"alwaysMatch", capabilities}}}},
                                    60000);
    session_ = created.toObject().value("sessionId").toString();
    if (session_.isEmpty())
        problem_ = "no browser session: " + problem_ + "\n" + LogTail(driver.log);
}

WebDriver::~WebDriver()
{
    // The driver must still be running to answer this, so it comes before terminate. The empty
    // command leaves the path as the session's own.
    if (!session_.isEmpty())
        Call("DELETE", "", {}, 10000);
    driver_.terminate();
    if (!driver_.waitForFinished(3000))
        driver_.kill();
}

void WebDriver::Navigate(const QString &url)
{
    Call("POST", "/url", {{"url", url}});
}

QJsonValue WebDriver::Execute(const QString &script)
{
    return Call("POST", "/execute/sync", {{"script", script}, {"args", QJsonArray()}});
}

void WebDriver::Perform(const QJsonObject &sequence)
{
    Call("POST", "/actions", {{"actions", QJsonArray{sequence}}}, 60000);
}

QImage WebDriver::Screenshot()
{
    const QByteArray png = QByteArray::fromBase64(Call("GET", "/screenshot").toString().toLatin1());
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

// Only chromedriver has a way, through Chromium's own DevTools protocol; other drivers answer
// that they know no such command, which is no fault of the session.
bool WebDriver::RunBeforePageScripts(const QString &script)
{
    // Call overwrites problem_ on failure, so the earlier text is kept here and put back.
    const QString problem = problem_;
    const QJsonObject command{{"cmd", "Page.addScriptToEvaluateOnNewDocument"},
                              {"params", QJsonObject{{"source", script}}}};
    if (!Failed(Call("POST", "/goog/cdp/execute", command)))
        return true;
    problem_ = problem;
    return false;
}

void WebDriver::SetWindowSize(QSize size)
{
    Call("POST", "/window/rect", {{"width", size.width()}, {"height", size.height()}});
}

// A command of the session (of the driver itself before there is one). The value of the driver's
// answer; an error's object as the value when the command failed, which is kept as the problem.
QJsonValue WebDriver::Call(const QByteArray &method, const QString &command, const QJsonObject &body, int deadlineMs)
{
    // With session "ab", "/url" becomes "/session/ab/url".
    const QString path = session_.isEmpty() ? command : "/session/" + session_ + command;
    QNetworkRequest request(QUrl(base_ + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=utf-8");
    const QByteArray payload = method == "GET" || method == "DELETE" ? QByteArray() : QJsonDocument(body).toJson();
    QNetworkReply *reply = network_.sendCustomRequest(request, method, payload);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context, so a timer still pending when Call returns dies with it. If
    // the timer ends the loop first, the reply is unfinished, which is tested next.
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    loop.exec();
    QJsonValue value;
    if (!reply->isFinished()) {
        reply->abort();
        problem_ = method + " " + command + ": no answer in " + QString::number(deadlineMs) + " ms";
    } else {
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        value = answer.value("value");
        if (!answer.contains("value")) // no answer of the driver's: it has ended
            problem_ = method + " " + command + ": " + reply->errorString();
        if (Failed(value))
            problem_ = method + " " + command + ": " + value["error"].toString() + ": " + value["message"].toString();
        // With the id cleared, Ready turns false and the destructor sends no DELETE.
        if (value["error"] == "invalid session id" && !session_.isEmpty()) { // with the browser's last words
            session_.clear();
            problem_ += "\n" + LogTail(log_);
        }
    }
    reply->deleteLater();
    return value;
}
