#include "toolkit/exceptions.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace {

// A form with a layout of its own; its Fail handler throws whatever `failure` holds.
class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent *owner)
        : TForm(owner, "TTestForm", Handlers<TTestForm>(this, {{"Fail", &TTestForm::Fail}, {"Work", &TTestForm::Work}})),
          Failing(Find<TButton>("Failing")), Working(Find<TButton>("Working")), Field(Find<TEdit>("Field")),
          Ticker(Find<TTimer>("Ticker"))
    {
    }

    TButton *Failing;
    TButton *Working;
    TEdit *Field;
    TTimer *Ticker;
    std::string failure = "first failure";
    int completedSteps = 0;

    void Fail(TObject *)
    {
        completedSteps = 1;
        if (!failure.empty())
            throw EConvertError(failure);
        completedSteps = 2;
    }
    void Work(TObject *) { ++completedSteps; }
};

class TFormWithoutLayout : public TForm {
public:
    explicit TFormWithoutLayout(TComponent *owner) : TForm(owner, "TFormWithoutLayout", {}) {}
};

class TBadHandlerForm : public TForm {
public:
    explicit TBadHandlerForm(TComponent *owner) : TForm(owner, "TBadHandlerForm", {}) {}
};

std::vector<QString> warnings;

void CollectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings.push_back(message);
}

} // namespace

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buildsItselfFromItsStoredLayout();
    void missingLayoutIsAnErrorWhenRequired();
    void missingLayoutGivesABlankFormWhenNotRequired();
    void layoutNamingAnUnknownHandlerIsAnError();
    void tabOrderFollowsTheLayoutNotTheCreationOrder();
    void failingHandlerStopsAtTheErrorAndIsReportedOnce();
    void noticeDisappearsWhenThatHandlerNextCompletes();
    void anotherHandlerDoesNotClearTheNotice();
    void failingTickReportsOnceAndTheTimerGoesOn();

private:
    QtMessageHandler previousHandler_ = nullptr;
};

void TestForm::init()
{
    RequireDerivedFormResource = true;
    warnings.clear();
    previousHandler_ = qInstallMessageHandler(CollectWarnings);
}

void TestForm::cleanup()
{
    qInstallMessageHandler(previousHandler_);
}

void TestForm::buildsItselfFromItsStoredLayout()
{
    TTestForm form(nullptr);
    QCOMPARE(form.Name, std::string("TestForm"));
    QCOMPARE(QString::fromStdString(form.Caption()), QString::fromUtf8("Zkúška č. 1"));
    QCOMPARE(form.ClientWidth(), 400);
    QCOMPARE(form.ClientHeight(), 300);
    QCOMPARE(form.ClientRect(), Rect(0, 0, 400, 300));
    QCOMPARE(form.Working->Top(), 50);
    QCOMPARE(form.Working->Caption(), std::string("Works"));
    QCOMPARE(form.Field->Text(), std::string("7"));
    QCOMPARE(form.Ticker->Interval(), 40);
    QVERIFY(!form.Ticker->Enabled());
    QCOMPARE(form.Components().size(), std::size_t(4));
}

void TestForm::missingLayoutIsAnErrorWhenRequired()
{
    try {
        TFormWithoutLayout form(nullptr);
        QFAIL("a form class without a layout was created");
    } catch (const EResNotFound &e) {
        QVERIFY(std::string(e.what()).find("TFormWithoutLayout") != std::string::npos);
    }
}

void TestForm::missingLayoutGivesABlankFormWhenNotRequired()
{
    RequireDerivedFormResource = false;
    TFormWithoutLayout form(nullptr);
    QVERIFY(form.Components().empty());
}

void TestForm::layoutNamingAnUnknownHandlerIsAnError()
{
    try {
        TBadHandlerForm form(nullptr);
        QFAIL("a layout with an unknown handler was accepted");
    } catch (const EResNotFound &e) {
        QVERIFY(std::string(e.what()).find("NoSuchHandler") != std::string::npos);
    }
}

void TestForm::tabOrderFollowsTheLayoutNotTheCreationOrder()
{
    TTestForm form(nullptr);
    QCOMPARE(form.Working->Widget()->nextInFocusChain(), form.Failing->Widget());
    QCOMPARE(form.Failing->Widget()->nextInFocusChain(), form.Field->Widget());
}

void TestForm::failingHandlerStopsAtTheErrorAndIsReportedOnce()
{
    TTestForm form(nullptr);
    form.Failing->Click(); // throws inside; must not reach the test
    QCOMPARE(form.completedSteps, 1);
    form.Failing->Click();
    form.Failing->Click();
    QCOMPARE(warnings.size(), std::size_t(1));
    QCOMPARE(warnings.front(), QString("Failing: first failure"));
    QCOMPARE(form.Notice(), std::string("first failure"));

    form.failure = "second failure";
    form.Failing->Click();
    QCOMPARE(warnings.size(), std::size_t(2));
    QCOMPARE(form.Notice(), std::string("second failure"));
}

void TestForm::noticeDisappearsWhenThatHandlerNextCompletes()
{
    TTestForm form(nullptr);
    form.Failing->Click();
    QCOMPARE(form.Notice(), std::string("first failure"));
    form.failure.clear();
    form.Failing->Click();
    QCOMPARE(form.completedSteps, 2);
    QCOMPARE(form.Notice(), std::string());

    // Once cleared, the same failure is news again.
    form.failure = "first failure";
    form.Failing->Click();
    QCOMPARE(warnings.size(), std::size_t(2));
}

void TestForm::anotherHandlerDoesNotClearTheNotice()
{
    TTestForm form(nullptr);
    form.Failing->Click();
    form.Working->Click();
    QCOMPARE(form.Notice(), std::string("first failure"));
}

void TestForm::failingTickReportsOnceAndTheTimerGoesOn()
{
    TTestForm form(nullptr);
    form.Ticker->SetInterval(1);
    form.Ticker->SetEnabled(true);
    QTRY_VERIFY(form.completedSteps == 1 && form.Notice() == "first failure");
    QTest::qWait(20);
    QVERIFY(form.Ticker->Enabled());
    QCOMPARE(warnings.size(), std::size_t(1));
    QCOMPARE(warnings.front(), QString("Ticker: first failure"));
    form.failure.clear();
    QTRY_COMPARE(form.Notice(), std::string());
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
