// The stored tab order in the order Qt moves the focus.

#include "toolkit/forms/testform.h"
#include "widgets.h"

#include <doctest/doctest.h>

TEST_CASE("The focus chain follows the stored tab order, not the creation order")
{
    RequireDerivedFormResource = true;
    TTestForm form(nullptr);
    CHECK(WidgetOf(form.Working)->nextInFocusChain() == WidgetOf(form.Failing));
    CHECK(WidgetOf(form.Failing)->nextInFocusChain() == WidgetOf(form.Field));
}
