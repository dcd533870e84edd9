/*
 * Checks how a form gets built from the layout stored under its class name, and what becomes of
 * exceptions thrown inside event handlers. The first cases construct forms and look either at the
 * resulting components or at the text of the EResNotFound that comes out. The later ones make a
 * handler of TTestForm throw, then compare the two places its message reaches: the captured error
 * output, which gathers lines, and the form's Notice, which shows the current message.
 */
#include "forms/testform.h"
#include "support/erroroutput.h"
#include "support/eventloop.h"
#include "support/printing.h"
#include "toolkit/exceptions.h"
#include "toolkit/form.h"

#include <doctest/doctest.h>

#include <string>

namespace {

// The string handed to TForm selects the layout, and the error has to quote it.
class TFormWithoutLayout : public TForm {
public:
    explicit TFormWithoutLayout(TComponent *owner) : TForm(owner, "TFormWithoutLayout", {}) {}
};

// Its layout must exist but refer to NoSuchHandler: the case looks for that name in the error, not
// for the class name.
class TBadHandlerForm : public TForm {
public:
    explicit TBadHandlerForm(TComponent *owner) : TForm(owner, "TBadHandlerForm", {}) {}
};

// Each case starts with layouts required and keeps what the failure reports write.
struct FormFixture {
    // The flag outlives a case and one case turns it off, so it is set afresh here to keep the
    // cases independent of their order.
    FormFixture() { RequireDerivedFormResource = true; }
    ErrorOutputCapture errors;
};

} // namespace

TEST_CASE_FIXTURE(FormFixture, "A form builds itself from its stored layout")
{
    TTestForm form(nullptr);
    CHECK(form.Name == "TestForm");
    CHECK(form.Caption() == "Zkúška č. 1");
    CHECK(form.ClientWidth() == 400);
    CHECK(form.ClientHeight() == 300);
    CHECK(form.ClientRect() == Rect(0, 0, 400, 300));
    CHECK(form.Working->Top() == 50);
    CHECK(form.Working->Caption() == "Works");
    CHECK(form.Field->Text() == "7");
    CHECK(form.Ticker->Interval() == 40);
    CHECK(!form.Ticker->Enabled());
    // The exact count also catches a component created twice, or one that the checks above do not
    // look at.
    CHECK(form.Components().size() == 4);
}

TEST_CASE_FIXTURE(FormFixture, "A missing layout is an error while layouts are required")
{
    try {
        TFormWithoutLayout form(nullptr);
        FAIL_CHECK("a form class without a layout was created");
    } catch (const EResNotFound &e) {
        CHECK(std::string(e.what()).find("TFormWithoutLayout") != std::string::npos);
    }
}

TEST_CASE_FIXTURE(FormFixture, "A missing layout gives a blank form while layouts are not required")
{
    RequireDerivedFormResource = false;
    TFormWithoutLayout form(nullptr);
    CHECK(form.Components().empty());
}

TEST_CASE_FIXTURE(FormFixture, "A layout that names an unknown handler is an error")
{
    try {
        TBadHandlerForm form(nullptr);
        FAIL_CHECK("a layout with an unknown handler was accepted");
    } catch (const EResNotFound &e) {
        CHECK(std::string(e.what()).find("NoSuchHandler") != std::string::npos);
    }
}

// A number too large for a place or a size is refused, not wrapped round to another.
TEST_CASE_FIXTURE(FormFixture, "An unreadable layout is an error that says what is wrong with it")
{
    // Each name selects one stored layout; why is the end of the message expected for it.
    const struct {
        const char *className;
        const char *why;
    } cases[] = {
        {"TNotJsonForm", "it is not JSON"},
        {"TTextForNumberForm", "left is not a whole number"},
        {"THugeNumberForm", "clientWidth is not a whole number"},
        {"TMissingSettingForm", "text is missing"},
    };
    for (const auto &layout : cases) {
        CAPTURE(layout.className);
        try {
            TForm form(nullptr, layout.className, {});
            FAIL_CHECK("an unreadable layout was accepted");
        } catch (const EResNotFound &e) {
            CHECK(std::string(e.what()) ==
                  "The stored layout of " + std::string(layout.className) + " is unreadable: " + layout.why);
        }
    }
}

TEST_CASE_FIXTURE(FormFixture, "A failing handler stops at the error and is reported once")
{
    TTestForm form(nullptr);
    form.Failing->Click(); // throws inside; must not reach the test
    CHECK(form.completedSteps == 1);
    form.Failing->Click();
    form.Failing->Click();
    // Three clicks give one line: the same message from the same handler is not written again. The
    // line starts with the component's name.
    CHECK(errors.Text() == "Failing: first failure\n");
    CHECK(form.Notice() == "first failure");

    form.failure = "second failure";
    form.Failing->Click();
    CHECK(errors.Text() == "Failing: first failure\nFailing: second failure\n");
    CHECK(form.Notice() == "second failure");
}

TEST_CASE_FIXTURE(FormFixture, "The notice goes when that handler next completes")
{
    TTestForm form(nullptr);
    form.Failing->Click();
    CHECK(form.Notice() == "first failure");
    form.failure.clear();
    form.Failing->Click();
    // Reads 1 after a failed click and 2 after a completed one, so it tells how far the latest run
    // got. A running total would be 3 here.
    CHECK(form.completedSteps == 2);
    CHECK(form.Notice() == "");

    // Once cleared, the same failure is news again.
    form.failure = "first failure";
    form.Failing->Click();
    CHECK(errors.Text() == "Failing: first failure\nFailing: first failure\n");
}

TEST_CASE_FIXTURE(FormFixture, "Another handler does not clear the notice")
{
    TTestForm form(nullptr);
    form.Failing->Click();
    form.Working->Click();
    // Working completed, but only the handler that failed can take its own notice away.
    CHECK(form.Notice() == "first failure");
}

TEST_CASE_FIXTURE(FormFixture, "A failing tick is reported once and the timer goes on")
{
    TTestForm form(nullptr);
    form.Ticker->SetInterval(1);
    form.Ticker->SetEnabled(true);
    CHECK(RunEventLoopUntil([&] { return form.completedSteps == 1 && form.Notice() == "first failure"; }, 5000));
    // With an interval of 1 this leaves time for more failing ticks, which must add no further
    // line.
    RunEventLoopFor(20);
    CHECK(form.Ticker->Enabled());
    CHECK(errors.Text() == "Ticker: first failure\n");
    form.failure.clear();
    // The notice can go only if another tick runs the handler to its end, so this also shows that
    // the timer is still ticking.
    CHECK(RunEventLoopUntil([&] { return form.Notice().empty(); }, 5000));
}
