// The drawing area's <canvas>: transparent until the bitmap exists, then the bitmap's pixels
// unscaled, handed over once an animation frame as only the rectangle that changed since the last
// (a fill where it is all one colour), also after the program's memory has grown.

#include "page.h"
#include "support/mainwindow.h"
#include "support/printing.h"
#include "toolkit/canvas.h"
#include "toolkit/exceptions.h"
#include "unit1.h"

#include <doctest/doctest.h>

#include <emscripten.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// The canvas's pixels as the page has them: bytes R, G, B, A, row by row.
std::vector<std::uint8_t> CanvasBytes(const val &canvas)
{
    const val context = canvas.call<val>("getContext", std::string("2d"));
    const val data = context.call<val>("getImageData", 0, 0, canvas["width"], canvas["height"])["data"];
    return emscripten::convertJSArrayToNumberVector<std::uint8_t>(data);
}

// The bitmap's pixels in the same layout, opaque.
std::vector<std::uint8_t> BitmapBytes(const TCanvas &canvas)
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const TColor colour = canvas.Pixels(x, y);
            bytes.insert(bytes.end(), {std::uint8_t(colour & 0xFF), std::uint8_t((colour >> 8) & 0xFF),
                                       std::uint8_t((colour >> 16) & 0xFF), 0xFF});
        }
    return bytes;
}

// The first pixel where the canvas differs from the bitmap; an empty text when none does.
std::string Difference(const val &element, const TCanvas &canvas)
{
    const std::vector<std::uint8_t> shown = CanvasBytes(element);
    const std::vector<std::uint8_t> drawn = BitmapBytes(canvas);
    if (shown.size() != drawn.size())
        return "the sizes differ";
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != drawn[i]) {
            const std::size_t pixel = i / 4;
            return "(" + std::to_string(pixel % canvas.Width()) + ", " + std::to_string(pixel / canvas.Width()) + ")";
        }
    return "";
}

// Records the rectangles handed to this canvas, as left, top, width, height and how: by
// putImageData (the part given, or the whole ImageData where no part is) or by fillRect.
EM_JS(void, RecordHandOvers, (const char *id), {
    const context = document.getElementById(UTF8ToString(id)).getContext('2d');
    const put = context.putImageData;
    const fill = context.fillRect;
    Module['handedOver'] = [];
    context.putImageData = function(data, x, y, left, top, width, height) {
        Module['handedOver'].push(arguments.length > 3 ? [x + left, y + top, width, height, 'put']
                                                       : [x, y, data.width, data.height, 'put']);
        return put.apply(this, arguments);
    };
    context.fillRect = function(x, y, width, height) {
        Module['handedOver'].push([x, y, width, height, 'fill']);
        return fill.apply(this, arguments);
    };
});

// Waits for the page's next animation frame to have run: frames asked for before, such as the
// canvas's, run before this one's callback.
EM_ASYNC_JS(void, NextFrame, (), { await new Promise(function(done) { requestAnimationFrame(function() { done(); }); }); });

struct Handed {
    TRect rect;
    bool filled = false;
};

std::vector<Handed> HandedOver()
{
    std::vector<Handed> handed;
    val recorded = val::module_property("handedOver");
    for (int i = 0; i < recorded["length"].as<int>(); ++i) {
        const val p = recorded[i];
        const int left = p[0].as<int>();
        const int top = p[1].as<int>();
        handed.push_back(
            {Rect(left, top, left + p[2].as<int>(), top + p[3].as<int>()), p[4].as<std::string>() == "fill"});
    }
    recorded.set("length", 0);
    return handed;
}

// What was handed over since the last look, without how.
std::vector<TRect> HandedRects()
{
    std::vector<TRect> rects;
    for (const Handed &handed : HandedOver())
        rects.push_back(handed.rect);
    return rects;
}

} // namespace

TEST_CASE_FIXTURE(MainWindowFixture,
                  "The canvas is the control's size, shown unscaled, and transparent until the bitmap exists")
{
    const val canvas = ElementOf(form->Image1);
    CHECK(canvas["width"].as<int>() == 600);
    CHECK(canvas["height"].as<int>() == 600);
    CHECK(canvas["clientWidth"].as<int>() == 600);
    CHECK(canvas["clientHeight"].as<int>() == 600);
    CHECK(Computed(canvas, "image-rendering") == "pixelated");
    const std::vector<std::uint8_t> shown = CanvasBytes(canvas);
    bool transparent = true;
    for (std::size_t i = 3; i < shown.size(); i += 4)
        transparent = transparent && shown[i] == 0;
    CHECK(transparent);
}

TEST_CASE_FIXTURE(MainWindowFixture, "The canvas shows the bitmap: black at first, then every house drawn")
{
    const val canvas = ElementOf(form->Image1);
    TCanvas *bitmap = form->Image1->Canvas();
    NextFrame();
    CHECK(Difference(canvas, *bitmap) == "");
    bitmap->Brush.Color = clWhite;
    bitmap->FillRect(form->Image1->ClientRect());
    form->Dom1(20, 60);
    form->Dom2(300, 200);
    form->Dom3(474, 474); // partly outside
    NextFrame();
    CHECK(Difference(canvas, *bitmap) == "");
}

TEST_CASE_FIXTURE(MainWindowFixture, "The changes of one frame go to the canvas at once, as the rectangle around them")
{
    TCanvas *bitmap = form->Image1->Canvas();
    NextFrame();
    RecordHandOvers(ElementOf(form->Image1)["id"].as<std::string>().c_str());
    std::vector<TRect> changed;
    const auto toldBefore = bitmap->OnChange;
    bitmap->OnChange = [&](const TRect &rect) {
        changed.push_back(rect);
        toldBefore(rect);
    };
    bitmap->Brush.Color = clWhite;
    bitmap->FillRect(Rect(10, 20, 30, 60));
    bitmap->Pen.Width = 3;
    bitmap->Rectangle(100, 100, 150, 140);
    CHECK(HandedRects().empty()); // not before the frame
    NextFrame();
    REQUIRE(changed.size() == 2);
    CHECK(changed[0] == Rect(10, 20, 30, 60));
    CHECK(HandedRects() == std::vector<TRect>{Rect(10, 20, changed[1].Right, changed[1].Bottom)});
    CHECK(Difference(ElementOf(form->Image1), *bitmap) == "");

    bitmap->Line(590, 10, 620, 10); // reaches beyond the right edge
    NextFrame();
    const std::vector<TRect> handed = HandedRects();
    REQUIRE(handed.size() == 1);
    CHECK(handed[0].Right == 600);
    CHECK(handed[0].Left >= 588);
    CHECK(Difference(ElementOf(form->Image1), *bitmap) == "");

    NextFrame();
    CHECK(HandedRects().empty()); // nothing changed, nothing handed over
}

// A sweep's columns and a whitening are each one colour: those go over as a fill, which must set
// the very pixels a put would, and in the colour of that part, whatever the canvas last filled with.
TEST_CASE_FIXTURE(MainWindowFixture,
                  "A part all of one colour goes over as a fill of that colour, also after the canvas took a new size")
{
    TImage *image = form->Image1;
    TCanvas *bitmap = image->Canvas();
    NextFrame();
    RecordHandOvers(ElementOf(image)["id"].as<std::string>().c_str());

    bitmap->Brush.Color = 0x336699; // bytes that differ, in an order a fill could get wrong
    bitmap->FillRect(Rect(5, 6, 40, 50));
    NextFrame();
    std::vector<Handed> handed = HandedOver();
    REQUIRE(handed.size() == 1);
    CHECK(handed[0].rect == Rect(5, 6, 40, 50));
    CHECK(handed[0].filled);
    CHECK(Difference(ElementOf(image), *bitmap) == "");

    form->Dom2(0, 0); // a house is more than one colour
    NextFrame();
    handed = HandedOver();
    REQUIRE(handed.size() == 1);
    CHECK_FALSE(handed[0].filled);
    CHECK(Difference(ElementOf(image), *bitmap) == "");

    bitmap->Brush.Color = clWhite;
    bitmap->FillRect(image->ClientRect());
    NextFrame();
    CHECK(Difference(ElementOf(image), *bitmap) == "");
    // A new size clears the canvas and its colour; the whole white picture goes over again.
    image->SetBounds(image->Left(), image->Top(), 599, 600);
    image->SetBounds(image->Left(), image->Top(), 600, 600);
    NextFrame();
    CHECK(Difference(ElementOf(image), *bitmap) == "");
}

// The program's memory is replaced when it grows: a view made over it before would be empty.
TEST_CASE_FIXTURE(MainWindowFixture, "The canvas still gets the bitmap after the program's memory has grown")
{
    TCanvas *bitmap = form->Image1->Canvas();
    bitmap->Brush.Color = clWhite;
    bitmap->FillRect(form->Image1->ClientRect());
    const double memoryBefore = val::module_property("HEAPU8")["length"].as<double>();
    std::vector<std::unique_ptr<char[]>> blocks;
    while (val::module_property("HEAPU8")["length"].as<double>() == memoryBefore)
        blocks.push_back(std::make_unique<char[]>(8 << 20));
    form->Dom3(100, 100);
    NextFrame();
    CHECK(Difference(ElementOf(form->Image1), *bitmap) == "");
}

// The size is reckoned in 64 bits: in the program's 32-bit size_t, 65536 x 65537 pixels would wrap
// round to 65536 and the drawing would run past the bitmap.
TEST_CASE("A bitmap too large for the page's memory is refused, not made small")
{
    CHECK_THROWS_AS(TCanvas(65536, 65537), EOutOfResources);
    CHECK_THROWS_AS(TCanvas(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()), EOutOfResources);
    const TCanvas wide(65536, 1);
    CHECK(wide.Width() == 65536);
}
