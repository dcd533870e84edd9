#include "toolkit/random.h"

#include <QTest>

#include <set>
#include <vector>

class TestRandom : public QObject {
    Q_OBJECT

private slots:
    void staysWithinZeroToRangeLessOne_data();
    void staysWithinZeroToRangeLessOne();
    void sameSeedRepeatsTheSequence();
    void rangeWithoutValuesGivesZero();
};

void TestRandom::staysWithinZeroToRangeLessOne_data()
{
    QTest::addColumn<int>("range");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("house x") << 475;
    QTest::newRow("house y") << 425;
    QTest::newRow("colour") << 0x1000000;
}

void TestRandom::staysWithinZeroToRangeLessOne()
{
    QFETCH(int, range);
    SetRandSeed(1);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int value = Random(range);
        QVERIFY2(value >= 0 && value < range, qPrintable(QString::number(value)));
        seen.insert(value);
    }
    // Small ranges show every value, the ends included.
    if (range <= 475) {
        QCOMPARE(int(seen.size()), range);
        QCOMPARE(*seen.begin(), 0);
        QCOMPARE(*seen.rbegin(), range - 1);
    }
}

void TestRandom::sameSeedRepeatsTheSequence()
{
    SetRandSeed(42);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(Random(1000));
    SetRandSeed(42);
    for (int expected : first)
        QCOMPARE(Random(1000), expected);
}

void TestRandom::rangeWithoutValuesGivesZero()
{
    QCOMPARE(Random(0), 0);
    QCOMPARE(Random(-5), 0);
}

QTEST_APPLESS_MAIN(TestRandom)
#include "tst_random.moc"
