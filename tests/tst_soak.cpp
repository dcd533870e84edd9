// Long use driven straight through the handlers, without waiting for timers: many run ticks
// with the count changing and bad texts in between, and many sweeps interleaved with presses.

#include "toolkit/canvas.h"
#include "unit1.h"

#include <QFile>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// Resident memory in KiB, from the kernel's own count.
long ResidentKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// A leak of even a couple of hundred bytes a tick would show as many megabytes here.
constexpr long allowedGrowthKiB = 16 * 1024;

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hundredThousandRunTicks();
    void thousandSweepsWithPresses();

private:
    bool HandlerFailed() { return !form_->Notice().empty(); }

    std::unique_ptr<TForm1> form_;
};

void TestSoak::init()
{
    RequireDerivedFormResource = true;
    X = Y = N = M = P = XZ = YZ = 0;
    form_ = std::make_unique<TForm1>(nullptr);
    // The bad texts' reports are expected; what the test itself tells still shows.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtWarningMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
}

void TestSoak::cleanup()
{
    qInstallMessageHandler(nullptr);
    form_.reset();
}

void TestSoak::hundredThousandRunTicks()
{
    const char *counts[] = {"5", "12", "0", "-3", "abc", "", "2147483647", "3 ", "$10", "1"};
    const char *kinds[] = {"1", "2", "3", "0", "x", "4", "-1", "3"};
    form_->Button1->Click();
    long before = 0;
    int drawnTicks = 0, failedTicks = 0;
    for (int tick = 0; tick < 100000; ++tick) {
        if (tick % 37 == 0)
            form_->Edit1->SetText(counts[(tick / 37) % std::size(counts)]);
        if (tick % 53 == 0)
            form_->Edit2->SetText(kinds[(tick / 53) % std::size(kinds)]);
        if (!form_->Timer1->Enabled() || tick % 1000 == 999)
            form_->Button1->Click();
        const int ticksDone = P;
        form_->Timer1->Tick();
        failedTicks += HandlerFailed();
        drawnTicks += P > ticksDone;
        // A tick that went through either leaves houses owed or ends the run.
        QVERIFY(HandlerFailed() || !form_->Timer1->Enabled() || P < N);
        if (tick == 1000)
            before = ResidentKiB();
    }
    const long after = ResidentKiB();
    QCOMPARE(form_->Image1->Canvas()->Width(), 600);
    QCOMPARE(form_->Image1->Canvas()->Height(), 600);
    QVERIFY(drawnTicks > 10000 && failedTicks > 10000);
    qInfo("run ticks: %d counted, %d failed; resident %ld KiB after 1000 ticks, %ld KiB after 100000", drawnTicks,
          failedTicks, before, after);
    QVERIFY2(after - before < allowedGrowthKiB, qPrintable(QString("grew by %1 KiB").arg(after - before)));
}

void TestSoak::thousandSweepsWithPresses()
{
    form_->Edit1->SetText("3");
    form_->Edit2->SetText("3");
    long before = 0;
    for (int sweep = 0; sweep < 1000; ++sweep) {
        form_->Button2->Click();
        for (int column = 0; column < 600 && form_->Timer2->Enabled(); ++column) {
            form_->Timer2->Tick();
            if (column % 150 == 75)
                form_->Timer1->Tick();
            if (column == 300 && sweep % 7 == 3)
                form_->Button1->Click(); // stops this sweep
            if (column == 450 && sweep % 11 == 5)
                form_->Button2->Click(); // starts it again
        }
        QVERIFY(!HandlerFailed());
        QCOMPARE(form_->Image1->Canvas()->Width(), 600);
        QCOMPARE(form_->Image1->Canvas()->Height(), 600);
        QVERIFY(XZ >= 0 && XZ <= 600);
        if (sweep == 10)
            before = ResidentKiB();
    }
    const long after = ResidentKiB();
    qInfo("sweeps: resident %ld KiB after 10 sweeps, %ld KiB after 1000", before, after);
    QVERIFY2(after - before < allowedGrowthKiB, qPrintable(QString("grew by %1 KiB").arg(after - before)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
