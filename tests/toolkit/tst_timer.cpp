#include "support/eventloop.h"
#include "support/timerservicespy.h"
#include "toolkit/exceptions.h"
#include "toolkit/timer.h"

#include <QTest>

#include <memory>

class TestTimer : public QObject {
    Q_OBJECT

private slots:
    void startsDisabled();
    void firstTickComesOneIntervalAfterEnabling();
    void enablingWhatIsEnabledKeepsTheRhythm();
    void disablingStopsTheTicks();
    void handsTheIntervalToTheSystemUnchanged();
    void tickThatStopsItsTimerIsSafe();
    void newIntervalRestartsARunningTimer();
    void refusedTimerThrowsAndStaysDisabled();
    void tickCallsTheHandlerWithTheTimerAsSender();
    void failingHandlerKeepsTheTimerTicking();
};

void TestTimer::startsDisabled()
{
    TTimer timer(nullptr);
    QVERIFY(!timer.Enabled());
    int ticks = 0;
    timer.OnTimer = [&](TObject *) { ++ticks; };
    timer.SetInterval(1);
    QTest::qWait(20);
    QCOMPARE(ticks, 0);
}

void TestTimer::firstTickComesOneIntervalAfterEnabling()
{
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject *) { ++ticks; };
    timer.SetInterval(300);
    timer.SetEnabled(true);
    QCoreApplication::processEvents();
    QCOMPARE(ticks, 0);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 1, 5000);
}

void TestTimer::enablingWhatIsEnabledKeepsTheRhythm()
{
    TimerServiceSpy spy;
    TTimer timer(nullptr);
    timer.SetInterval(250);
    timer.SetEnabled(true);
    timer.SetEnabled(true);
    timer.SetEnabled(true);
    QCOMPARE(spy.starts, 1);
    timer.SetEnabled(false);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    QCOMPARE(spy.starts, 2);
}

void TestTimer::disablingStopsTheTicks()
{
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject *) { ++ticks; };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    QTRY_VERIFY(ticks >= 3);
    timer.SetEnabled(false);
    const int stoppedAt = ticks;
    QTest::qWait(30);
    QCOMPARE(ticks, stoppedAt);
}

void TestTimer::handsTheIntervalToTheSystemUnchanged()
{
    TimerServiceSpy spy;
    TTimer timer(nullptr);
    timer.SetInterval(1);
    timer.SetEnabled(true);
    QCOMPARE(spy.lastInterval, 1);
}

void TestTimer::tickThatStopsItsTimerIsSafe()
{
    auto timer = std::make_unique<TTimer>(nullptr);
    int ticks = 0;
    timer->OnTimer = [&](TObject *) {
        ++ticks;
        timer->SetEnabled(false);
        timer->SetEnabled(true); // started again from within its own tick
        if (ticks == 3)
            timer->SetEnabled(false);
    };
    timer->SetInterval(1);
    timer->SetEnabled(true);
    QVERIFY(RunEventLoopUntil([&] { return ticks >= 3; }, 5000));
    QTest::qWait(20);
    QCOMPARE(ticks, 3);
    QVERIFY(!timer->Enabled());
}

void TestTimer::newIntervalRestartsARunningTimer()
{
    TimerServiceSpy spy;
    TTimer timer(nullptr);
    timer.SetInterval(250);
    timer.SetInterval(100); // not running: nothing to restart
    QCOMPARE(spy.starts, 0);
    timer.SetEnabled(true);
    timer.SetInterval(100);
    QCOMPARE(spy.starts, 1);
    timer.SetInterval(40);
    QCOMPARE(spy.starts, 2);
    QCOMPARE(spy.lastInterval, 40);
}

void TestTimer::refusedTimerThrowsAndStaysDisabled()
{
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject *) { ++ticks; };
    timer.SetInterval(1);
    {
        TimerServiceSpy refusing(false);
        try {
            timer.SetEnabled(true);
            QFAIL("enabling did not fail");
        } catch (const EOutOfResources &e) {
            QCOMPARE(std::string(e.what()), std::string("No timers available"));
        }
        QVERIFY(!timer.Enabled());
        QTest::qWait(20);
        QCOMPARE(ticks, 0);
    }
    timer.SetEnabled(true); // the system grants timers again
    QVERIFY(timer.Enabled());
    QTRY_VERIFY(ticks >= 1);
}

void TestTimer::tickCallsTheHandlerWithTheTimerAsSender()
{
    TTimer timer(nullptr);
    TObject *sender = nullptr;
    timer.OnTimer = [&](TObject *s) { sender = s; };
    timer.Tick();
    QCOMPARE(sender, &timer);
}

void TestTimer::failingHandlerKeepsTheTimerTicking()
{
    TTimer timer(nullptr);
    timer.Name = "Timer1";
    int ticks = 0;
    timer.OnTimer = [&](TObject *) {
        ++ticks;
        throw EConvertError("\"\" is an invalid integer");
    };
    QTest::ignoreMessage(QtWarningMsg, "Timer1: \"\" is an invalid integer");
    timer.SetInterval(1);
    timer.SetEnabled(true);
    QTRY_VERIFY(ticks >= 3);
    QVERIFY(timer.Enabled());
}

QTEST_MAIN(TestTimer)
#include "tst_timer.moc"
