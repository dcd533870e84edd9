#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Runs a real event loop until done() holds or the deadline passes; true if done() held.
// Unlike QTest::qWait, which sleeps between its rounds, this lets 1 ms timers tick at their pace.
inline bool RunEventLoopUntil(const std::function<bool()> &done, int deadlineMs)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > deadlineMs)
            loop.quit();
    });
    poll.start(5);
    if (!done())
        loop.exec();
    return done();
}
