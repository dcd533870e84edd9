#include "toolkit/exceptions.h"
#include "toolkit/strtoint.h"

#include <QTest>

#include <climits>
#include <string>

class TestStrToInt : public QObject {
    Q_OBJECT

private slots:
    void converts_data();
    void converts();
    void rejects_data();
    void rejects();
    void messageQuotesTheWholeText_data();
    void messageQuotesTheWholeText();
};

void TestStrToInt::converts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("leading zeros stay decimal") << "010" << 10;
    QTest::newRow("leading blank") << " 3" << 3;
    QTest::newRow("leading tabs") << "\t\t7" << 7;
    QTest::newRow("blanks and tabs mixed") << " \t 5" << 5;
    QTest::newRow("plus") << "+2" << 2;
    QTest::newRow("minus") << "-17" << -17;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("blank then sign") << "  -4" << -4;
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("0x hex") << "0x1f" << 31;
    QTest::newRow("0X hex") << "0X1F" << 31;
    QTest::newRow("x hex") << "x10" << 16;
    QTest::newRow("X hex") << "X10" << 16;
    QTest::newRow("binary") << "%101" << 5;
    QTest::newRow("octal") << "&17" << 15;
    QTest::newRow("sign before prefix") << "-$10" << -16;
    QTest::newRow("plus before 0x") << "+0x10" << 16;
    QTest::newRow("int32 max") << "2147483647" << INT_MAX;
    QTest::newRow("int32 min") << "-2147483648" << INT_MIN;
    QTest::newRow("one past int32 max wraps") << "2147483648" << INT_MIN;
    QTest::newRow("uint32 max is -1") << "4294967295" << -1;
    QTest::newRow("2^32 keeps low bits") << "4294967296" << 0;
    QTest::newRow("2^32 + 5") << "4294967301" << 5;
    QTest::newRow("int64 max") << "9223372036854775807" << -1;
    QTest::newRow("int64 min") << "-9223372036854775808" << 0;
    QTest::newRow("hex sign bit") << "$80000000" << INT_MIN;
    QTest::newRow("hex all 64 bits") << "$FFFFFFFFFFFFFFFF" << -1;
    QTest::newRow("negated hex") << "-0x1" << -1;
    QTest::newRow("binary 64 ones") << "%" + QString(64, '1') << -1;
    QTest::newRow("octal 2^64-1") << "&1777777777777777777777" << -1;
    QTest::newRow("255 characters") << QString(254, '0') + "1" << 1;
    QTest::newRow("255 with leading blanks") << QString(250, ' ') + "12345" << 12345;
}

void TestStrToInt::converts()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(StrToInt(text.toStdString()), expected);
}

void TestStrToInt::rejects_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("blank only") << "   ";
    QTest::newRow("tab only") << "\t";
    QTest::newRow("trailing blank") << "3 ";
    QTest::newRow("trailing tab") << "3\t";
    QTest::newRow("leading newline") << "\n3";
    QTest::newRow("decimal point") << "3.0";
    QTest::newRow("letters") << "abc";
    QTest::newRow("digits then letters") << "12ab";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("sign alone") << "+";
    QTest::newRow("minus alone") << "-";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("blank after sign") << "- 1";
    QTest::newRow("prefix alone $") << "$";
    QTest::newRow("prefix alone 0x") << "0x";
    QTest::newRow("prefix alone x") << "x";
    QTest::newRow("sign after prefix") << "$-1";
    QTest::newRow("blank after prefix") << "0x 1";
    QTest::newRow("not a hex digit") << "$G";
    QTest::newRow("not a binary digit") << "%102";
    QTest::newRow("not an octal digit") << "&8";
    QTest::newRow("0b is no prefix") << "0b101";
    QTest::newRow("two prefixes") << "$0x1";
    QTest::newRow("above int64") << "9223372036854775808";
    QTest::newRow("below int64") << "-9223372036854775809";
    QTest::newRow("twenty digits") << "99999999999999999999";
    QTest::newRow("hex over 64 bits") << "0x10000000000000000";
    QTest::newRow("binary 65 bits") << "%1" + QString(64, '0');
    QTest::newRow("octal 2^64") << "&2000000000000000000000";
    QTest::newRow("256 characters") << QString(255, '0') + "1";
    QTest::newRow("256 with leading blanks") << QString(251, ' ') + "12345";
    QTest::newRow("non-ASCII") << QString::fromUtf8("3č");
}

void TestStrToInt::rejects()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(EConvertError, StrToInt(text.toStdString()));
}

void TestStrToInt::messageQuotesTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("letters") << "abc" << "\"abc\" is an invalid integer";
    QTest::newRow("empty") << "" << "\"\" is an invalid integer";
    QTest::newRow("blanks kept") << " 3 " << "\" 3 \" is an invalid integer";
    QTest::newRow("UTF-8 kept") << QString::fromUtf8("Počet") << QString::fromUtf8("\"Počet\" is an invalid integer");
}

void TestStrToInt::messageQuotesTheWholeText()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        StrToInt(text.toStdString());
        QFAIL("no error raised");
    } catch (const EConvertError &e) {
        QCOMPARE(QString::fromStdString(e.what()), message);
    }
}

QTEST_APPLESS_MAIN(TestStrToInt)
#include "tst_strtoint.moc"
