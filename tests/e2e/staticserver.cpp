/*
 * Runs Python's http.server as a child process on a port picked once, at construction, so Url()
 * stays valid over a Stop() and a new Start().
 */
#include "staticserver.h"

#include "ports.h"

StaticServer::StaticServer(const QString &folder) : folder_(folder), port_(FreePort()) {}

StaticServer::~StaticServer()
{
    Stop();
}

bool StaticServer::Start()
{
    server_.setStandardOutputFile(QProcess::nullDevice());
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start("python3",
                  {"-m", "http.server", QString::number(port_), "--bind", "127.0.0.1", "--directory", folder_});
    // A started process may not listen yet, so success also needs the port to answer.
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
