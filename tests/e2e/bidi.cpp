/*
 * Starts a browser process, opens a WebSocket to it and turns each driver operation into a JSON
 * command whose answer is awaited in a nested event loop. The constructor goes through process,
 * port, socket, session and tab in that order, and the tab's id, kept in context_, is what later
 * commands on the page name as their target. Call() is the one way to the browser: it numbers the
 * commands, matches answers by number and leaves the reason of a failure in problem_. What a
 * script returns passes through FromRemote() before the caller sees it.
 */
#include "bidi.h"

#include "ports.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

namespace {

// A value of the page, as BiDi describes it (a type and a value), in plain JSON.
QJsonValue FromRemote(const QJsonObject &remote)
{
    const QString type = remote["type"].toString();
    const QJsonValue value = remote["value"];
    if (type == "string" || type == "boolean" || type == "bigint")
        return value;
    if (type == "number") // NaN, -0 and the infinities come as strings
        return value.isString() ? QJsonValue(value.toString().toDouble()) : value;
    // Items are described values themselves, hence the recursion: {"type": "array", "value":
    // [{"type": "number", "value": 3}]} becomes [3].
    if (type == "array" || type == "set") {
        QJsonArray items;
        for (const QJsonValue &item : value.toArray())
            items.append(FromRemote(item.toObject()));
        return items;
    }
    if (type == "object" || type == "map") {
        QJsonObject members;
        // Members come as [key, value] pairs, since a map's key may be a described value of its
        // own. Such a key is turned into text, so a map from the number 1 ends up with the member
        // "1".
        for (const QJsonValue &pair : value.toArray()) {
            const QJsonValue key = pair[0];
            members.insert(key.isString() ? key.toString() : FromRemote(key.toObject()).toVariant().toString(),
                           FromRemote(pair[1].toObject()));
        }
        return members;
    }
    return QJsonValue::Null; // undefined, null, and what has no JSON form (nodes, windows, functions)
}

} // namespace

BiDiDriver::BiDiDriver(const DriverProgram &browser, int port) : log_(browser.log)
{
    browser_.setProcessEnvironment(browser.environment);
    browser_.setProcessChannelMode(QProcess::MergedChannels);
    browser_.setStandardOutputFile(browser.log);
    browser_.start(browser.path, browser.arguments);
    // The order matters: Connect() makes a single attempt, so the port must be listening before it
    // is called. The first step that fails skips the rest and leaves context_ empty, which keeps
    // Ready() false.
    if (!browser_.waitForStarted(10000) || !WaitUntilListening(port, 30000) ||
        !Connect(QString("ws://127.0.0.1:%1/session").arg(port), 10000)) {
        problem_ = browser.path + " did not start its remote agent: " + LogTail(browser.log);
        return;
    }
    if (!Call("session.new", {{"capabilities", QJsonObject()}}, 60000)) {
        problem_ = "no browser session: " + problem_;
        return;
    }
    // A tab of the session's own: headless Firefox never gives the focus to the tab it opened at
    // its start, so that keys reach the page's fields but Space and Enter press no button there.
    context_ = Call("browsingContext.create", {{"type", "tab"}}).value_or(QJsonObject())["context"].toString();
    if (context_.isEmpty())
        problem_ = "no tab of the session's own: " + problem_;
}

// Asks the browser to close first and uses force only if it stays: 10 s for it to end by itself, 5
// s more after terminate(), then kill().
BiDiDriver::~BiDiDriver()
{
    if (socket_.state() == QAbstractSocket::ConnectedState)
        Call("browser.close", {}, 10000);
    if (!browser_.waitForFinished(10000)) {
        browser_.terminate();
        if (!browser_.waitForFinished(5000))
            browser_.kill();
    }
}

bool BiDiDriver::Ready() const
{
    // The socket can drop at any time after the start, and nothing connects it again, so once this
    // turns false it stays false.
    return !context_.isEmpty() && socket_.state() == QAbstractSocket::ConnectedState;
}

bool BiDiDriver::Connect(const QString &url, int deadlineMs)
{
    // Whichever comes first, a connection, its loss or the deadline, ends the loop; only the
    // socket's state afterwards tells which it was.
    QEventLoop loop;
    QObject::connect(&socket_, &QWebSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket_, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    socket_.open(QUrl(url));
    loop.exec();
    return socket_.state() == QAbstractSocket::ConnectedState;
}

void BiDiDriver::Navigate(const QString &url)
{
    Call("browsingContext.navigate", {{"context", context_}, {"url", url}, {"wait", "complete"}});
}

QJsonValue BiDiDriver::Execute(const QString &script)
{
    // The script is a function's body, so it gives a value only through `return`, and a promise is
    // awaited. The line breaks around it keep a closing // comment from swallowing the brace. A
    // failed command leaves an empty object here, which FromRemote() turns into null, the same as
    // a script's own null.
    const QJsonObject evaluated = Call("script.callFunction",
                                       {{"functionDeclaration", "function () {\n" + script + "\n}"},
                                        {"target", QJsonObject{{"context", context_}}},
                                        {"awaitPromise", true}})
                                      .value_or(QJsonObject());
    // A script that throws is still a successful command, so Call() has recorded no problem for
    // it.
    if (evaluated["type"] == "exception") {
        problem_ = "script.callFunction: " + evaluated["exceptionDetails"]["text"].toString();
        return QJsonValue::Null;
    }
    return FromRemote(evaluated["result"].toObject());
}

void BiDiDriver::Perform(const QJsonObject &sequence)
{
    // The answer comes only after the whole sequence has been played, its pauses included, hence
    // the longer deadline.
    Call("input.performActions", {{"context", context_}, {"actions", QJsonArray{sequence}}}, 60000);
}

QImage BiDiDriver::Screenshot()
{
    // A failed command leaves the data empty and so yields a null image.
    const QString data =
        Call("browsingContext.captureScreenshot", {{"context", context_}}).value_or(QJsonObject())["data"].toString();
    return QImage::fromData(QByteArray::fromBase64(data.toLatin1()), "PNG").convertToFormat(QImage::Format_RGB32);
}

bool BiDiDriver::RunBeforePageScripts(const QString &script)
{
    return Call("script.addPreloadScript", {{"functionDeclaration", "() => {\n" + script + "\n}"}}).has_value();
}

void BiDiDriver::SetViewport(QSize size)
{
    Call("browsingContext.setViewport",
         {{"context", context_}, {"viewport", QJsonObject{{"width", size.width()}, {"height", size.height()}}}});
}

// One command and its result; nothing when it failed, which is kept as the problem. Events, and
// answers to commands given up on, are let pass.
std::optional<QJsonObject> BiDiDriver::Call(const QString &method, const QJsonObject &parameters, int deadlineMs)
{
    // A socket already closed will not signal disconnected again, so the loop below would wait out
    // the whole deadline.
    if (socket_.state() != QAbstractSocket::ConnectedState) {
        problem_ = method + ": the browser has closed the connection";
        return std::nullopt;
    }
    // Numbers start at 1 because a message without an id, such as an event, reads as 0 below and
    // must match no command.
    const int id = ++lastId_;
    QJsonObject answer;
    QEventLoop loop;
    const auto received = QObject::connect(&socket_, &QWebSocket::textMessageReceived, [&](const QString &message) {
        const QJsonObject read = QJsonDocument::fromJson(message.toUtf8()).object();
        if (read["id"].toInt() != id)
            return;
        answer = read;
        loop.quit();
    });
    const auto closed = QObject::connect(&socket_, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    const QJsonObject command{{"id", id}, {"method", method}, {"params", parameters}};
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact)));
    loop.exec();
    // The lambda refers to locals of this call, while the socket lives on: left connected, a later
    // message would reach variables that are gone.
    QObject::disconnect(received);
    QObject::disconnect(closed);
    if (answer["type"] == "success")
        return answer["result"].toObject();
    // The answer is still empty if the loop ended by a lost connection or by the deadline; the
    // socket's state tells these two apart.
    if (answer["type"] == "error")
        problem_ = method + ": " + answer["error"].toString() + ": " + answer["message"].toString();
    else if (socket_.state() != QAbstractSocket::ConnectedState)
        problem_ = method + ": the browser has closed the connection\n" + LogTail(log_);
    else
        problem_ = method + ": no answer in " + QString::number(deadlineMs) + " ms";
    return std::nullopt;
}
