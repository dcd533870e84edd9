/*
 * Lets the system choose a port, and detects a listening server by connecting to it repeatedly
 * until the deadline.
 */
#include "ports.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

bool Listening(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket.waitForConnected(200);
}

} // namespace

int FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The probe closes on return, which releases the port for the server to bind.
    return probe.serverPort();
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
