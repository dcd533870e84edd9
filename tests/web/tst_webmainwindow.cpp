// The main window as the page shows it: HTML controls at their stored places, the label font,
// the fields' accessible names, tab order, the title and the notice of a failed handler.

#include "page.h"
#include "support/erroroutput.h"
#include "support/mainwindow.h"
#include "support/printing.h"
#include "unit1.h"

#include <doctest/doctest.h>

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// Counts the writings of the element with this id: each change of its text or attributes.
EM_JS(void, WatchWritings, (const char *id), {
    const watch = Module['writingsWatch'] = { count: 0 };
    watch.observer = new MutationObserver(function(records) { watch.count += records.length; });
    watch.observer.observe(document.getElementById(UTF8ToString(id)),
                           { childList: true, characterData: true, subtree: true, attributes: true });
});

// The writings since the last call, and the count begins again.
EM_JS(int, WritingsSince, (), {
    const watch = Module['writingsWatch'];
    const count = watch.count + watch.observer.takeRecords().length;
    watch.count = 0;
    return count;
});

EM_JS(void, UnwatchWritings, (), { Module['writingsWatch'].observer.disconnect(); });

} // namespace

TEST_CASE_FIXTURE(MainWindowFixture, "The window is a box of its client size at the page's top-left, titled once shown")
{
    const val window = ElementOf(form.get());
    CHECK(Computed(window, "visibility") == "hidden");
    form->Show();
    CHECK(Computed(window, "visibility") == "visible");
    CHECK(OnPage(window) == Rect(0, 0, 949, 651));
    CHECK(Property(val::global("document"), "title") == "Form1");
    form->SetCaption("Domy");
    CHECK(Property(val::global("document"), "title") == "Domy");
}

TEST_CASE_FIXTURE(MainWindowFixture, "The controls are HTML controls at their stored places in the window")
{
    struct Place {
        std::string name;
        std::string tag;
        TRect bounds;
    };
    const Place places[] = {
        {"Image1", "CANVAS", Rect(40, 24, 40 + 600, 24 + 600)},
        {"Button1", "BUTTON", Rect(653, 24, 653 + 200, 24 + 90)},
        {"Edit1", "INPUT", Rect(653, 196, 653 + 70, 196 + 23)},
        {"Edit2", "INPUT", Rect(653, 233, 653 + 70, 233 + 23)},
        {"Button2", "BUTTON", Rect(653, 488, 653 + 200, 488 + 90)},
    };
    const val window = ElementOf(form.get());
    for (const Place &place : places) {
        CAPTURE(place.name);
        const auto *control = dynamic_cast<TControl *>(form->FindComponent(place.name));
        REQUIRE(control);
        const val element = ElementOf(control);
        CHECK(Property(element, "tagName") == place.tag);
        CHECK(element["parentElement"] == window);
        CHECK(element["offsetParent"] == window);
        CHECK(LaidOut(element) == place.bounds);
    }
    CHECK(Property(ElementOf(form->Edit1), "type") == "text");
    CHECK(Property(ElementOf(form->Button1), "type") == "button");
    CHECK(Property(ElementOf(form->Button1), "textContent") == "Dom na plochu");
}

TEST_CASE_FIXTURE(MainWindowFixture, "The labels stand at their stored places, as large as their text")
{
    for (const TLabel *label : {form->Label1, form->Label2}) {
        CAPTURE(label->Name);
        // Its size is measured when first asked for, and the element then takes it.
        const TRect bounds = Rect(label->Left(), label->Top(), label->Left() + label->Width(),
                                  label->Top() + label->Height());
        CHECK(LaidOut(ElementOf(label)) == bounds);
        // Nothing of the text is cut off: the element is as wide as the text's own width.
        CHECK(ElementOf(label)["scrollWidth"].as<int>() <= label->Width());
    }
    CHECK(LaidOut(ElementOf(form->Label1)).Left == 728);
    CHECK(LaidOut(ElementOf(form->Label1)).Top == 200);
    CHECK(LaidOut(ElementOf(form->Label2)).Top == 234);
}

// Each engine has defaults of its own for a dialog's colours and its controls' font: the page
// sets them itself, so that the window looks the same in all of them.
TEST_CASE_FIXTURE(
    MainWindowFixture,
    "The labels use bold Arial of 16 pixels, the other controls the page's font, all black on the window's grey")
{
    CHECK(Computed(ElementOf(form.get()), "background-color") == "rgb(240, 240, 240)");
    for (const TLabel *label : {form->Label1, form->Label2}) {
        CAPTURE(label->Name);
        const val element = ElementOf(label);
        CHECK(Property(element, "tagName") == "LABEL");
        CHECK(Computed(element, "font-weight") == "700");
        CHECK(Computed(element, "font-size") == "16px");
        CHECK(Computed(element, "line-height") == "19px");
        CHECK(Computed(element, "font-family").starts_with("Arial, \"Liberation Sans\""));
        CHECK(Computed(element, "white-space") == "nowrap");
        CHECK(Computed(element, "color") == "rgb(0, 0, 0)");
    }
    for (const TControl *control :
         std::vector<const TControl *>{form->Button1, form->Button2, form->Edit1, form->Edit2}) {
        CAPTURE(control->Name);
        const val element = ElementOf(control);
        CHECK(Computed(element, "font-weight") == "400");
        CHECK(Computed(element, "font-size") == "13.3333px");
        CHECK(Computed(element, "font-family").starts_with("Arial, \"Liberation Sans\""));
        CHECK(Computed(element, "color") == "rgb(0, 0, 0)");
    }
}

// As a desktop edit control, a field stops taking text at 32 767 characters: a paste of megabytes
// would otherwise be read and converted at every tick.
TEST_CASE_FIXTURE(MainWindowFixture, "The fields take at most 32 767 characters")
{
    for (const TEdit *field : {form->Edit1, form->Edit2}) {
        CAPTURE(field->Name);
        CHECK(ElementOf(field)["maxLength"].as<int>() == 32767);
    }
}

TEST_CASE_FIXTURE(MainWindowFixture, "The drawing area is a picture named in Slovak")
{
    form->Show();
    const val canvas = ElementOf(form->Image1);
    CHECK(Property(canvas, "computedRole") == "image");
    CHECK(Property(canvas, "computedName") == "Plocha s domami");
}

// The browser's accessibility tree names each field (the runner turns on Element.computedName);
// it holds what the page shows.
TEST_CASE_FIXTURE(MainWindowFixture, "The fields are named by their labels")
{
    form->Show();
    struct Naming {
        const TLabel *label;
        const TEdit *field;
        std::string name;
    };
    const Naming namings[] = {
        {form->Label1, form->Edit1, "Počet domov"},
        {form->Label2, form->Edit2, "Počet okien v dome (max 3)"},
    };
    for (const Naming &naming : namings) {
        CAPTURE(naming.name);
        const val field = ElementOf(naming.field);
        CHECK(Property(ElementOf(naming.label), "htmlFor") == Property(field, "id"));
        CHECK(field["labels"]["length"].as<int>() == 1);
        CHECK(field["labels"][0] == ElementOf(naming.label));
        CHECK(Property(field, "computedName") == naming.name);
    }
}

TEST_CASE_FIXTURE(MainWindowFixture, "Tab goes through Button1, Edit1, Edit2 and Button2")
{
    const val focusable = ElementOf(form.get()).call<val>("querySelectorAll", std::string("button, input, [tabindex]"));
    const std::vector<const TControl *> expected = {form->Button1, form->Edit1, form->Edit2, form->Button2};
    REQUIRE(focusable["length"].as<std::size_t>() == expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        CAPTURE(expected[i]->Name);
        CHECK(focusable[i] == ElementOf(expected[i]));
        CHECK(focusable[i]["tabIndex"].as<int>() == 0); // the document's order decides
    }
}

// A Tab pressed on a control, as the page gets it: whether the page kept the browser from moving the
// focus itself (a synthetic event moves nothing by itself).
EM_JS(bool, TabPrevented, (const char *id, bool shift), {
    const element = document.getElementById(UTF8ToString(id));
    element.focus();
    const event = new KeyboardEvent('keydown', { key: 'Tab', shiftKey: shift, bubbles: true, cancelable: true });
    return !element.dispatchEvent(event);
});

EM_JS(void, LookInstalled, (), {
    Module['realMatchMedia'] = window.matchMedia;
    window.matchMedia = function(query) {
        return { matches: query.indexOf('standalone') >= 0, media: query };
    };
});

EM_JS(void, LookInTab, (), { window.matchMedia = Module['realMatchMedia']; });

// Makes the page look installed as an app, for the windows made while it lives.
struct InstalledAsApp {
    InstalledAsApp() { LookInstalled(); }
    ~InstalledAsApp() { LookInTab(); }
};

TEST_CASE("In a browser's tab Tab leaves the page after the last control; installed as an app it goes round")
{
    struct Case {
        const char *name;
        bool app;
    };
    for (const Case c : {Case{"in a tab", false}, Case{"as an app", true}}) {
        CAPTURE(c.name);
        std::optional<InstalledAsApp> installed;
        if (c.app)
            installed.emplace();
        MainWindowFixture window;
        window.form->Show();
        const std::string first = Property(ElementOf(window.form->Button1), "id");
        const std::string last = Property(ElementOf(window.form->Button2), "id");
        CHECK(TabPrevented(last.c_str(), false) == c.app);
        if (c.app)
            CHECK(Property(val::global("document")["activeElement"], "id") == first);
        CHECK(TabPrevented(first.c_str(), true) == c.app);
        if (c.app)
            CHECK(Property(val::global("document")["activeElement"], "id") == last);
        const std::string middle = Property(ElementOf(window.form->Edit1), "id");
        CHECK_FALSE(TabPrevented(middle.c_str(), false)); // between controls the browser moves the focus
    }
}

TEST_CASE_FIXTURE(MainWindowFixture, "A failed tick shows as a dark red line under the fields, and once in the console")
{
    ErrorOutputCapture errors;
    form->Edit1->SetText("abc");
    form->Edit2->SetText("1");
    form->Timer1->Tick();
    form->Timer1->Tick();
    const val notice = ElementOf(form.get()).call<val>("querySelector", std::string("[role=status]"));
    REQUIRE(!notice.isNull());
    CHECK(Property(notice, "textContent") == "\"abc\" is an invalid integer");
    CHECK(Property(notice, "title") == "\"abc\" is an invalid integer");
    CHECK(LaidOut(notice) == Rect(653, 270, 653 + 288, 270 + 20));
    CHECK(Computed(notice, "color") == "rgb(160, 0, 0)");
    CHECK(Computed(notice, "white-space") == "nowrap");
    CHECK(Computed(notice, "opacity") == "1");
    CHECK(Computed(notice, "visibility") == "hidden"); // with its window, not shown yet
    form->Show();
    CHECK(Computed(notice, "visibility") == "visible");
    CHECK(errors.Text() == "Timer1: \"abc\" is an invalid integer\n");

    form->Edit1->SetText("5");
    form->Timer1->Tick();
    CHECK(Property(notice, "textContent") == "");
    CHECK(!notice.call<bool>("hasAttribute", std::string("title")));
    CHECK(Computed(notice, "opacity") == "0"); // gone from the screen too, in every engine
}

// A live region is read out when its text changes only if it was in the accessibility tree
// before: Firefox leaves out an element that is hidden or not displayed, so the empty notice is
// see-through instead. Its text is the program's own message, in English.
TEST_CASE_FIXTURE(MainWindowFixture, "The empty notice is a live region in the accessibility tree, in English")
{
    form->Show();
    const val notice = ElementOf(form.get()).call<val>("querySelector", std::string("[role=status]"));
    REQUIRE(!notice.isNull());
    CHECK(Property(notice, "textContent") == "");
    CHECK(Computed(notice, "visibility") == "visible");
    CHECK(Computed(notice, "display") == "block");
    CHECK(Computed(notice, "opacity") == "0");
    CHECK_FALSE(notice.call<bool>("hasAttribute", std::string("aria-hidden")));
    CHECK(Property(notice, "lang") == "en");
}

// A screen reader reads the page in the document's order: the picture, then the controls in
// Tab's order, each field after its label, then the notice.
TEST_CASE_FIXTURE(MainWindowFixture, "The document's order is Tab's, each label just before its field")
{
    const val children = ElementOf(form.get())["children"];
    const val notice = ElementOf(form.get()).call<val>("querySelector", std::string("[role=status]"));
    const std::vector<val> expected = {
        ElementOf(form->Image1), ElementOf(form->Button1), ElementOf(form->Label1),  ElementOf(form->Edit1),
        ElementOf(form->Label2), ElementOf(form->Edit2),   ElementOf(form->Button2), notice};
    REQUIRE(children["length"].as<std::size_t>() == expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        CAPTURE(i);
        CHECK(children[i] == expected[i]);
    }
}

// A screen reader reads the notice out at each change of its text: a tick that fails as the one
// before did leaves it alone.
TEST_CASE_FIXTURE(MainWindowFixture, "The notice is written only when its text changes")
{
    ErrorOutputCapture errors;
    val notice = ElementOf(form.get()).call<val>("querySelector", std::string("[role=status]"));
    REQUIRE(!notice.isNull());
    notice.set("id", std::string("notice-watched"));
    WatchWritings("notice-watched");
    const auto writings = WritingsSince;

    form->Edit1->SetText("abc");
    form->Edit2->SetText("1");
    form->Timer1->Tick();
    CHECK(writings() > 0);
    form->Timer1->Tick();
    form->Timer1->Tick();
    CHECK(writings() == 0);
    form->Edit1->SetText("x");
    form->Timer1->Tick();
    CHECK(writings() > 0);
    CHECK(Property(notice, "textContent") == "\"x\" is an invalid integer");
    form->Edit1->SetText("5");
    form->Timer1->Tick();
    CHECK(writings() > 0);
    form->Timer1->Tick();
    CHECK(writings() == 0);
    UnwatchWritings();
}
