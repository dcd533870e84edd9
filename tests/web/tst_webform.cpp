// Forms of the test layout in the page: tab order by the layout's numbers, the console's error
// lines, controls leaving the page with their window, a failed start shown on the page.

#include "page.h"
#include "toolkit/backend.h"
#include "toolkit/forms/testform.h"

#include <doctest/doctest.h>

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// Counts the calls of console.error and keeps their first arguments, while it lives; underneath
// whatever else listens there.
EM_JS(void, WatchConsoleErrors, (), {
    const previous = console.error;
    const watch = Module['consoleErrorWatch'] = { previous: previous, lines: [] };
    console.error = function(line) {
        watch.lines.push(String(line));
        previous.apply(console, arguments);
    };
});

EM_JS(void, UnwatchConsoleErrors, (), { console.error = Module['consoleErrorWatch'].previous;
});

struct ConsoleErrors {
    ConsoleErrors() { WatchConsoleErrors(); }
    ~ConsoleErrors() { UnwatchConsoleErrors(); }

    std::vector<std::string> Lines() const
    {
        return emscripten::vecFromJSArray<std::string>(val::module_property("consoleErrorWatch")["lines"]);
    }
};

struct TestFormFixture {
    TestFormFixture() { RequireDerivedFormResource = true; }
    std::unique_ptr<TTestForm> form = std::make_unique<TTestForm>(nullptr);
};

} // namespace

// The layout has Failing before Working, but Working's tab order comes first.
TEST_CASE_FIXTURE(TestFormFixture, "Tab follows the layout's tab order, not the order of the controls")
{
    const val focusable = ElementOf(form.get()).call<val>("querySelectorAll", std::string("button, input"));
    const std::vector<const TControl *> expected = {form->Working, form->Failing, form->Field};
    REQUIRE(focusable["length"].as<std::size_t>() == expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        CAPTURE(expected[i]->Name);
        CHECK(focusable[i] == ElementOf(expected[i]));
    }
}

TEST_CASE_FIXTURE(TestFormFixture, "A failure's line goes to the console once, until the handler completes")
{
    ConsoleErrors console;
    form->Failing->Click();
    form->Failing->Click();
    form->Failing->Click();
    CHECK(console.Lines() == std::vector<std::string>{"Failing: first failure"});
    form->failure = "second failure";
    form->Failing->Click();
    form->failure.clear();
    form->Failing->Click();
    form->failure = "second failure";
    form->Failing->Click();
    CHECK(console.Lines() ==
          std::vector<std::string>{"Failing: first failure", "Failing: second failure", "Failing: second failure"});
}

TEST_CASE_FIXTURE(TestFormFixture, "A press on the page's button runs its handler")
{
    const int before = form->completedSteps;
    // A click as the page delivers it, not through the toolkit.
    val event = val::global("MouseEvent").new_(std::string("click"), val::object());
    ElementOf(form->Working).call<bool>("dispatchEvent", event);
    CHECK(form->completedSteps == before + 1);
}

TEST_CASE_FIXTURE(TestFormFixture, "Typed text is the field's text, in UTF-8")
{
    ElementOf(form->Field).set("value", std::string("Žltý kôň"));
    CHECK(form->Field->Text() == "Žltý kôň");
    form->Field->SetText("päť");
    CHECK(Property(ElementOf(form->Field), "value") == "päť");
}

TEST_CASE("A window's elements leave the page with it")
{
    RequireDerivedFormResource = true;
    std::string id;
    {
        TTestForm form(nullptr);
        id = Property(ElementOf(form.Field), "id");
        CHECK(!val::global("document").call<val>("getElementById", id).isNull());
    }
    CHECK(val::global("document").call<val>("getElementById", id).isNull());
}

// A label takes its text's size when asked for it, each time its text or font has changed since;
// a size it is given stands.
TEST_CASE_FIXTURE(TestFormFixture, "An auto-sized label is as large as its text, whenever it is asked")
{
    auto *label = new TLabel(form.get());
    label->SetBounds(10, 20, 5, 5);
    label->SetCaption("Počet");
    const int shortWidth = label->Width();
    CHECK(shortWidth > 5);
    CHECK(LaidOut(ElementOf(label)) == Rect(10, 20, 10 + shortWidth, 20 + label->Height()));

    label->SetCaption("Počet domov a okien");
    const int longWidth = label->Width();
    CHECK(longWidth > shortWidth);
    CHECK(ElementOf(label)["scrollWidth"].as<int>() <= longWidth);
    CHECK(LaidOut(ElementOf(label)).Right == 10 + longWidth);

    TFont font{"Arial", 30, true};
    const int lineHeight = label->Height();
    label->SetFont(font);
    CHECK(label->Height() > lineHeight);
    CHECK(label->Width() > longWidth);

    label->SetBounds(10, 20, 40, 12);
    CHECK(label->Width() == 40);
    CHECK(LaidOut(ElementOf(label)) == Rect(10, 20, 50, 32));
}

// The test's main has initialised the application, which installs the page's report.
TEST_CASE("A failed start says so on the page as well as in the console")
{
    const StartupFailureReport report = SetStartupFailureReport(nullptr);
    SetStartupFailureReport(report);
    ConsoleErrors errors;
    report("houses: Počet domov");
    CHECK(errors.Lines() == std::vector<std::string>{"houses: Počet domov"});
    val alert = val::global("document").call<val>("querySelector", std::string("#houses [role=alert]"));
    REQUIRE(!alert.isNull());
    CHECK(Property(alert, "textContent") == "houses: Počet domov");
    CHECK(Computed(alert, "visibility") == "visible");
    alert.call<void>("remove");
}
