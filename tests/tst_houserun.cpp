#include "support/eventloop.h"
#include "support/timerservicespy.h"
#include "toolkit/canvas.h"
#include "toolkit/random.h"
#include "unit1.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace {

constexpr std::uint32_t seed = 777;

struct Draws {
    int x;
    int y;
    TColor wall;
};

// The position and colour the next tick takes when the generator starts from `seed`.
Draws NextDraws()
{
    SetRandSeed(seed);
    Draws d{Random(475), Random(425) + 50, Random(0x1000000)};
    SetRandSeed(seed);
    return d;
}

bool AllWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

class TestHouseRun : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startWhitensTheAreaAndStartsTheTimer();
    void startWhitensTheWholeAreaInASmallWindow();
    void startStopsASweep();
    void runOfThreeDrawsThreeHousesThenStops();
    void tickDrawsAtTheDrawnPositionInTheDrawnColour();
    void fieldsAreReadAgainAtEveryTick();
    void kindOutsideOneToThreeDrawsNothingButCounts_data();
    void kindOutsideOneToThreeDrawsNothingButCounts();
    void countAtOrBelowTheTicksDoneEndsTheRun_data();
    void countAtOrBelowTheTicksDoneEndsTheRun();
    void raisedCountLengthensTheRun();
    void textThatIsNoIntegerMakesTheRunWait_data();
    void textThatIsNoIntegerMakesTheRunWait();
    void secondPressRestartsTheCountKeepingTheRhythm();
    void refusedTimerStopsThePressBeforeTheCountRestarts();
    void runsOnRealTimers();

private:
    void Fields(const char *houses, const char *windows);
    void Tick() { form_->Timer1->Tick(); }
    QImage Picture() { return form_->Image1->Canvas()->Bitmap().copy(); }

    std::unique_ptr<TForm1> form_;
};

void TestHouseRun::init()
{
    RequireDerivedFormResource = true;
    X = Y = N = M = P = 0;
    form_ = std::make_unique<TForm1>(nullptr);
}

void TestHouseRun::cleanup()
{
    form_.reset();
}

void TestHouseRun::Fields(const char *houses, const char *windows)
{
    form_->Edit1->SetText(houses);
    form_->Edit2->SetText(windows);
}

void TestHouseRun::startWhitensTheAreaAndStartsTheTimer()
{
    P = 5;
    form_->Button1->Click();
    QVERIFY(AllWhite(Picture()));
    QVERIFY(form_->Timer1->Enabled());
    QCOMPARE(P, 0);
    QCOMPARE(form_->Image1->Canvas()->Pen.Width, 1); // the pen is not touched
}

void TestHouseRun::startWhitensTheWholeAreaInASmallWindow()
{
    form_->SetBounds(0, 0, 300, 200);
    form_->Button1->Click();
    QVERIFY(AllWhite(Picture()));
}

void TestHouseRun::startStopsASweep()
{
    form_->Timer2->SetEnabled(true);
    form_->Button1->Click();
    QVERIFY(!form_->Timer2->Enabled());
}

void TestHouseRun::runOfThreeDrawsThreeHousesThenStops()
{
    Fields("3", "2");
    form_->Button1->Click();
    for (int tick = 1; tick <= 3; ++tick) {
        QVERIFY(form_->Timer1->Enabled());
        const QImage before = Picture();
        Tick();
        QVERIFY(Picture() != before);
        QCOMPARE(P, tick);
    }
    QVERIFY(!form_->Timer1->Enabled());
    QCOMPARE(N, 3);
    QCOMPARE(M, 2);
}

void TestHouseRun::tickDrawsAtTheDrawnPositionInTheDrawnColour()
{
    Fields("1", "3");
    form_->Button1->Click();
    const Draws d = NextDraws();
    Tick();
    QCOMPARE(X, d.x);
    QCOMPARE(Y, d.y);
    QVERIFY(X >= 0 && X <= 474 && Y >= 50 && Y <= 474);
    QCOMPARE(form_->Image1->Canvas()->Pixels(X + 110, Y + 100), d.wall);
    QCOMPARE(form_->Image1->Canvas()->Pixels(X + 31, Y + 81), clAqua); // third window: Dom3
}

void TestHouseRun::fieldsAreReadAgainAtEveryTick()
{
    Fields("3", "1");
    form_->Button1->Click();
    Tick();
    QCOMPARE(M, 1);
    const Draws d = NextDraws();
    form_->Edit2->SetText("2");
    Tick();
    QCOMPARE(M, 2);
    QCOMPARE(form_->Image1->Canvas()->Pixels(d.x + 81, d.y + 31), clAqua); // second window: Dom2
    QCOMPARE(form_->Image1->Canvas()->Pixels(d.x + 31, d.y + 81), d.wall);
}

void TestHouseRun::kindOutsideOneToThreeDrawsNothingButCounts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("0") << "0";
    QTest::newRow("4") << "4";
    QTest::newRow("-1") << "-1";
}

void TestHouseRun::kindOutsideOneToThreeDrawsNothingButCounts()
{
    QFETCH(QString, kind);
    Fields("2", kind.toUtf8().constData());
    form_->Button1->Click();
    const QImage white = Picture();
    Tick();
    Tick();
    QCOMPARE(Picture(), white);
    QCOMPARE(P, 2);
    QVERIFY(!form_->Timer1->Enabled());
}

// Without the bound a run with a count of 0, or one lowered below the houses drawn,
// would go on drawing for ever.
void TestHouseRun::countAtOrBelowTheTicksDoneEndsTheRun_data()
{
    QTest::addColumn<int>("ticksBefore");
    QTest::addColumn<QString>("newCount");
    QTest::newRow("zero at the start") << 0 << "0";
    QTest::newRow("negative at the start") << 0 << "-3";
    QTest::newRow("lowered to the houses drawn") << 2 << "2";
    QTest::newRow("lowered below the houses drawn") << 3 << "1";
}

void TestHouseRun::countAtOrBelowTheTicksDoneEndsTheRun()
{
    QFETCH(int, ticksBefore);
    QFETCH(QString, newCount);
    Fields("5", "1");
    form_->Button1->Click();
    for (int i = 0; i < ticksBefore; ++i)
        Tick();
    form_->Edit1->SetText(newCount.toStdString());
    const QImage before = Picture();
    Tick();
    QCOMPARE(Picture(), before);
    QVERIFY(!form_->Timer1->Enabled());
    QCOMPARE(P, ticksBefore + 1);
}

void TestHouseRun::raisedCountLengthensTheRun()
{
    Fields("2", "1");
    form_->Button1->Click();
    Tick();
    form_->Edit1->SetText("4");
    Tick();
    Tick();
    QVERIFY(form_->Timer1->Enabled());
    Tick();
    QVERIFY(!form_->Timer1->Enabled());
    QCOMPARE(P, 4);
}

void TestHouseRun::textThatIsNoIntegerMakesTheRunWait_data()
{
    QTest::addColumn<QString>("houses");
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QString>("message");
    QTest::newRow("both empty") << "" << "" << "\"\" is an invalid integer";
    QTest::newRow("letters in houses") << "abc" << "1" << "\"abc\" is an invalid integer";
    QTest::newRow("trailing blank") << "3 " << "1" << "\"3 \" is an invalid integer";
    QTest::newRow("decimal point in windows") << "3" << "3.0" << "\"3.0\" is an invalid integer";
}

void TestHouseRun::textThatIsNoIntegerMakesTheRunWait()
{
    QFETCH(QString, houses);
    QFETCH(QString, windows);
    QFETCH(QString, message);
    QTest::ignoreMessage(QtWarningMsg, ("Timer1: " + message).toUtf8().constData());
    Fields(houses.toUtf8().constData(), windows.toUtf8().constData());
    form_->Button1->Click();
    const QImage white = Picture();
    const Draws d = NextDraws();
    Tick();
    QCOMPARE(X, d.x); // the position is drawn before the fields are read
    QCOMPARE(Y, d.y);
    Tick();
    QCOMPARE(Picture(), white);
    QCOMPARE(P, 0);
    QVERIFY(form_->Timer1->Enabled());
    QCOMPARE(QString::fromStdString(form_->Notice()), message);

    Fields(" 1", "+2"); // leading blanks and a sign convert
    Tick();
    QVERIFY(Picture() != white);
    QCOMPARE(P, 1);
    QVERIFY(!form_->Timer1->Enabled());
    QCOMPARE(form_->Notice(), std::string());
}

void TestHouseRun::secondPressRestartsTheCountKeepingTheRhythm()
{
    TimerServiceSpy spy;
    Fields("3", "1");
    form_->Button1->Click();
    Tick();
    Tick();
    form_->Button1->Click();
    QVERIFY(AllWhite(Picture()));
    QCOMPARE(P, 0);
    QCOMPARE(spy.starts, 1); // the running timer was not restarted
    Tick();
    Tick();
    QVERIFY(form_->Timer1->Enabled());
    Tick();
    QVERIFY(!form_->Timer1->Enabled());
}

void TestHouseRun::refusedTimerStopsThePressBeforeTheCountRestarts()
{
    TimerServiceSpy refusing(false);
    QTest::ignoreMessage(QtWarningMsg, "Button1: No timers available");
    P = 7;
    form_->Button1->Click();
    QVERIFY(AllWhite(Picture()));
    QVERIFY(!form_->Timer1->Enabled());
    QCOMPARE(P, 7);
    QCOMPARE(form_->Notice(), std::string("No timers available"));
}

void TestHouseRun::runsOnRealTimers()
{
    Fields("3", "2");
    form_->Button1->Click();
    QVERIFY(form_->Timer1->Enabled());
    QVERIFY(RunEventLoopUntil([&] { return !form_->Timer1->Enabled(); }, 10000));
    QCOMPARE(P, 3);
    QVERIFY(!AllWhite(Picture()));
    QTest::qWait(300);
    QCOMPARE(P, 3); // no fourth tick
}

QTEST_MAIN(TestHouseRun)
#include "tst_houserun.moc"
