// The main window as the page shows it: HTML controls at their stored places, the label font,
// the fields' accessible names, tab order, the title and the notice of a failed handler.

#include "page.h"
#include "support/erroroutput.h"
#include "support/mainwindow.h"
#include "support/printing.h"
#include "unit1.h"

#include <doctest/doctest.h>

#include <cstdlib>
#include <string>
#include <vector>

using emscripten::val;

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
        const TRect laidOut = LaidOut(ElementOf(label));
        CHECK(laidOut == Rect(label->Left(), label->Top(), label->Left() + label->Width(), label->Top() + label->Height()));
        // Nothing of the text is cut off: the element is as wide as the text's own width.
        CHECK(ElementOf(label)["scrollWidth"].as<int>() <= label->Width());
    }
    CHECK(LaidOut(ElementOf(form->Label1)).Left == 728);
    CHECK(LaidOut(ElementOf(form->Label1)).Top == 200);
    CHECK(LaidOut(ElementOf(form->Label2)).Top == 234);
}

TEST_CASE_FIXTURE(MainWindowFixture, "The labels use bold Arial of 16 pixels; the other controls the browser's font")
{
    for (const TLabel *label : {form->Label1, form->Label2}) {
        CAPTURE(label->Name);
        const val element = ElementOf(label);
        CHECK(Property(element, "tagName") == "LABEL");
        CHECK(Computed(element, "font-weight") == "700");
        CHECK(Computed(element, "font-size") == "16px");
        CHECK(Computed(element, "font-family").starts_with("Arial, \"Liberation Sans\""));
        CHECK(Computed(element, "white-space") == "nowrap");
    }
    for (const TControl *control : std::vector<const TControl *>{form->Button1, form->Button2, form->Edit1, form->Edit2}) {
        CAPTURE(control->Name);
        CHECK(Property(ElementOf(control)["style"], "font") == "");
        CHECK(Computed(ElementOf(control), "font-weight") == "400");
        CHECK(Computed(ElementOf(control), "font-size") != "16px");
    }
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
    CHECK(errors.Text() == "Timer1: \"abc\" is an invalid integer\n");

    form->Edit1->SetText("5");
    form->Timer1->Tick();
    CHECK(Property(notice, "textContent") == "");
    CHECK(!notice.call<bool>("hasAttribute", std::string("title")));
}
