// A handler's drawing is repainted once, when it returns: the rectangle around all it changed.

#include "support/erroroutput.h"
#include "toolkit/canvas.h"
#include "toolkit/exceptions.h"
#include "toolkit/notifyevent.h"
#include "toolkit/repaint.h"

#include <doctest/doctest.h>

#include <memory>
#include <vector>

namespace {

// A picture whose repaints are noted instead of asked of a window system.
struct Picture {
    // Declared before the gathering, so it is destroyed after it and the callback's list outlives
    // its user. The callback holds this, so a Picture has to stay at its address.
    std::vector<TRect> repaints;
    GatheredRepaint gathered{[this](const TRect &r) { repaints.push_back(r); }};
};

using Rects = std::vector<TRect>;

void RunHandler(TNotifyEvent::Handler handler)
{
    // Going through an event is what makes the code a handler: called directly, the function would
    // have each change repainted at once. The sender is null because these handlers ignore it.
    TNotifyEvent event;
    event = std::move(handler);
    event(nullptr);
}

} // namespace

TEST_CASE("Outside a handler each change is repainted at once")
{
    Picture picture;
    picture.gathered.Changed(Rect(1, 2, 3, 4));
    CHECK(picture.repaints == Rects{Rect(1, 2, 3, 4)});
    picture.gathered.Changed(Rect(10, 10, 12, 12));
    CHECK(picture.repaints == Rects{Rect(1, 2, 3, 4), Rect(10, 10, 12, 12)});
}

TEST_CASE("A handler's changes are repainted once it returns, as the rectangle around them all")
{
    Picture a;
    Picture b;
    RunHandler([&](TObject *) {
        a.gathered.Changed(Rect(10, 10, 20, 20));
        a.gathered.Changed(Rect(5, 15, 12, 40));
        b.gathered.Changed(Rect(0, 0, 1, 600));
        a.gathered.Changed(Rect(11, 11, 12, 12)); // inside what is gathered
        CHECK(a.repaints.empty());
        CHECK(b.repaints.empty());
    });
    // Left 5 and bottom 40 come from the second change, top 10 and right 20 from the first; the
    // two pictures gather apart.
    CHECK(a.repaints == Rects{Rect(5, 10, 20, 40)});
    CHECK(b.repaints == Rects{Rect(0, 0, 1, 600)});
    // A second run shows that the first left nothing behind: otherwise b would get Rect(0, 0, 2,
    // 600) and a another repaint.
    RunHandler([&](TObject *) { b.gathered.Changed(Rect(1, 0, 2, 600)); }); // the next tick's column
    CHECK(a.repaints.size() == 1);
    CHECK(b.repaints == Rects{Rect(0, 0, 1, 600), Rect(1, 0, 2, 600)});
}

TEST_CASE("A handler run from a handler repaints with the outer one, and a failed handler repaints too")
{
    Picture picture;
    RunHandler([&](TObject *) {
        picture.gathered.Changed(Rect(0, 0, 10, 10));
        // The inner return must not repaint, as the outer handler is still running.
        RunHandler([&](TObject *) { picture.gathered.Changed(Rect(20, 20, 30, 30)); });
        CHECK(picture.repaints.empty());
    });
    CHECK(picture.repaints == Rects{Rect(0, 0, 30, 30)});

    // Takes the report of the exception, which the event must not let out, or the check below
    // would never run.
    ErrorOutputCapture errors;
    RunHandler([&](TObject *) {
        picture.gathered.Changed(Rect(40, 40, 50, 50));
        throw Exception("drawn halfway");
    });
    CHECK(picture.repaints.back() == Rect(40, 40, 50, 50));
}

TEST_CASE("A picture that goes while its changes are gathered takes them with it")
{
    Picture stays;
    RunHandler([&](TObject *) {
        // Destroyed with a change still pending: a repaint on return would call a callback whose
        // this is gone.
        auto goes = std::make_unique<Picture>();
        goes->gathered.Changed(Rect(0, 0, 5, 5));
        stays.gathered.Changed(Rect(1, 1, 2, 2));
        goes.reset();
    });
    CHECK(stays.repaints == Rects{Rect(1, 1, 2, 2)});
}

// The canvas's own reports, through the gathering, as the backends' images join them.
TEST_CASE("A house's shapes drawn in one handler are one repaint, of all that each shape changed")
{
    // Sets the pen width before the shapes that use it, so a second drawing does not inherit the
    // first one's 2 and reports the same rectangles.
    const auto house = [](TCanvas &canvas) {
        canvas.Pen.Width = 3;
        canvas.Rectangle(50, 80, 175, 205);
        const TPoint roof[] = {{50, 80}, {100, 30}, {125, 30}, {175, 80}};
        canvas.Polygon(roof);
        canvas.Pen.Width = 2;
        canvas.Ellipse(75, 105, 100, 130);
        canvas.Line(75, 118, 100, 118);
    };
    TCanvas canvas(200, 200);
    Picture picture;
    canvas.OnChange = [&](const TRect &changed) { picture.gathered.Changed(changed); };
    // Drawn outside a handler, so every shape's report arrives separately: two outlines, an
    // ellipse and a line make four.
    house(canvas);
    const Rects each = picture.repaints;
    REQUIRE(each.size() == 4);
    TRect all;
    for (const TRect &r : each)
        all = Union(all, r);
    picture.repaints.clear();
    RunHandler([&](TObject *) { house(canvas); });
    CHECK(picture.repaints == Rects{all});
}
