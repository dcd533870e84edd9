/*
 * Compares a newly built main window with the layout stored for it: places, sizes, captions and
 * the idle state before any click. The fixture is constructed anew for each case, so no case sees
 * what another did to the form. The expected values are literals, so a change to the stored layout
 * has to be repeated here.
 */
#include "support/mainwindow.h"
#include "support/printing.h"
#include "toolkit/canvas.h"
#include "unit1.h"

#include <doctest/doctest.h>

#include <cstdlib>
#include <memory>
#include <string>

TEST_CASE_FIXTURE(MainWindowFixture, "The window has its stored place, size and caption")
{
    CHECK(form->Name == "Form1");
    CHECK(form->Caption() == "Form1");
    CHECK(form->Left() == 222);
    CHECK(form->Top() == 56);
    CHECK(form->ClientWidth() == 949);
    CHECK(form->ClientHeight() == 651);
    // The client rectangle starts at 0, 0, whatever the window's own place of 222, 56.
    CHECK(form->ClientRect() == Rect(0, 0, 949, 651));
}

TEST_CASE_FIXTURE(MainWindowFixture, "The controls stand at their stored places")
{
    struct Place {
        std::string name;
        TRect bounds; // left, top, right, bottom
    };
    // Written as left and top plus width and height: Button1 ends at 853, 114.
    const Place places[] = {
        {"Image1", Rect(40, 24, 40 + 600, 24 + 600)},     {"Button1", Rect(653, 24, 653 + 200, 24 + 90)},
        {"Edit1", Rect(653, 196, 653 + 70, 196 + 23)},    {"Edit2", Rect(653, 233, 653 + 70, 233 + 23)},
        {"Button2", Rect(653, 488, 653 + 200, 488 + 90)},
    };
    for (const Place &place : places) {
        CAPTURE(place.name);
        // Null both for an unknown name and for a component that is no control, so the REQUIRE has
        // to come before the bounds are read.
        const auto *control = dynamic_cast<TControl *>(form->FindComponent(place.name));
        REQUIRE(control);
        CHECK(Rect(control->Left(), control->Top(), control->Left() + control->Width(),
                   control->Top() + control->Height()) == place.bounds);
    }
}

TEST_CASE_FIXTURE(MainWindowFixture, "The captions are the stored Slovak texts")
{
    CHECK(form->Button1->Caption() == "Dom na plochu");
    CHECK(form->Button2->Caption() == "Zabielenie");
    CHECK(form->Label1->Caption() == "Počet domov");
    CHECK(form->Label2->Caption() == "Počet okien v dome (max 3)");
}

// The label font, bold Arial of 16 pixels, makes the labels as large as the stored layout has them.
TEST_CASE_FIXTURE(MainWindowFixture, "The labels stand beside their fields and fit their text")
{
    CHECK(form->Label1->Left() == 728);
    CHECK(form->Label1->Top() == 200);
    CHECK(form->Label2->Left() == 728);
    CHECK(form->Label2->Top() == 234);
    CAPTURE(form->Label1->Width());
    CAPTURE(form->Label2->Width());
    CAPTURE(form->Label1->Height());
    // Text widths vary with the font engine, so 98 to 104 passes here and 205 to 213 below.
    CHECK(std::abs(form->Label1->Width() - 101) <= 3);
    CHECK(std::abs(form->Label2->Width() - 209) <= 4);
    // Font engines round a line's height their own way: fontconfig through Qt gives 18, Wine's
    // GDI 17, for the 19 stored.
    CHECK(form->Label1->Height() >= 17);
    CHECK(form->Label1->Height() <= 20);
}

TEST_CASE_FIXTURE(MainWindowFixture, "The window starts idle, with empty fields and no picture")
{
    CHECK(form->Edit1->Text() == "");
    CHECK(form->Edit2->Text() == "");
    CHECK(!form->Timer1->Enabled());
    CHECK(!form->Timer2->Enabled());
    CHECK(form->Timer1->Interval() == 250);
    CHECK(form->Timer2->Interval() == 1);
    // Asked through HasBitmap because calling Canvas() would itself bring the bitmap into being.
    CHECK(!form->Image1->HasBitmap());
    CHECK(form->Notice() == "");
}
