// Where the main window opens and at what scale, for the screens people have: its client area is
// 949 x 651 stored pixels, its stored place (222, 56).

#include "toolkit/placement.h"

#include <doctest/doctest.h>

namespace {

constexpr TPoint storedPlace{222, 56};
constexpr int clientWidth = 949;
constexpr int clientHeight = 651;

// A Windows frame at 125 % and a window manager's: borders and a title bar.
constexpr TFrameMargins windowsFrame{8, 31, 8, 8};
constexpr TFrameMargins openboxFrame{1, 24, 1, 6};
constexpr TFrameMargins noFrame{};

struct Screen {
    const char *name;
    TRect workArea;
    double displayScale;
    TFrameMargins frame;
    double scale; // expected
    TPoint place; // expected
};

const Screen screens[] = {
    // Room for the display's scale: the window takes it, at its stored place times it.
    {"1920 x 1080 at 125 %, taskbar below", Rect(0, 0, 1920, 1040), 1.25, windowsFrame, 1.25, {278, 70}},
    {"2560 x 1600 at 200 %", Rect(0, 0, 2560, 1560), 2, windowsFrame, 2, {444, 112}},
    {"1920 x 1080 at 150 %, panels above and below", Rect(0, 28, 1920, 1052), 1.5, openboxFrame, 1.5, {333, 45}},
    // Too little room: the largest scale in 1/96 steps that fits, moved inside the work area.
    // 651 * 101 / 96 = 684.9 rows, 685 + 39 = 724 of 728; 102 / 96 would take 731.
    {"1366 x 768 at 125 %, taskbar below", Rect(0, 0, 1366, 728), 1.25, windowsFrame, 101.0 / 96, {234, 4}},
    // 651 * 147 / 96 = 996.8, 997 + 39 = 1036 of 1040.
    {"1920 x 1080 at 175 %, taskbar below", Rect(0, 0, 1920, 1040), 1.75, windowsFrame, 147.0 / 96, {340, 4}},
    // A desktop's resolution rather than a round percentage: 154 dpi; 651 * 146 / 96 = 990.1, + 30 = 1020 of 1024.
    {"1920 x 1080 at 154 dpi, panels", Rect(0, 28, 1920, 1052), 154.0 / 96, openboxFrame, 146.0 / 96, {338, 32}},
    {"1366 x 768 at 150 %", Rect(0, 0, 1366, 728), 1.5, windowsFrame, 101.0 / 96, {234, 4}},
    // Width decides: 949 * 140 / 96 = 1383.9, 1384 + 16 = 1400 of 1400.
    {"a narrow, tall work area", Rect(0, 0, 1400, 2000), 2, windowsFrame, 140.0 / 96, {0, 82}},
    // A second screen to the right of the first: the window moves onto it.
    {"a second screen at 150 %", Rect(1920, 0, 3840, 1160), 1.5, windowsFrame, 1.5, {1920, 84}},
    // Even 100 % does not fit: 100 %, at the work area's top-left corner.
    {"1024 x 600 netbook at 100 %", Rect(0, 0, 1024, 600), 1, windowsFrame, 1, {0, 0}},
    {"1024 x 600 netbook at 125 %", Rect(0, 24, 1024, 600), 1.25, openboxFrame, 1, {0, 24}},
    // Just fits at 100 %: the stored place is moved up, not the scale lowered.
    {"1024 x 700 at 100 %", Rect(0, 0, 1024, 700), 1, windowsFrame, 1, {59, 10}},
    // No frame known (Wayland): the client area alone.
    {"1600 x 900 at 125 %, no frame", Rect(0, 0, 1600, 900), 1.25, noFrame, 1.25, {278, 70}},
    // A display below 100 % keeps its scale.
    {"a screen at 75 %", Rect(0, 0, 800, 600), 0.75, noFrame, 0.75, {88, 42}},
};

} // namespace

TEST_CASE("The window opens whole in its screen's work area, at the largest scale that fits up to the display's")
{
    for (const Screen &screen : screens) {
        CAPTURE(screen.name);
        const TWindowFit fit = FitWindow(storedPlace, clientWidth, clientHeight, screen.displayScale, screen.workArea,
                                         screen.frame);
        CHECK(fit.Scale == doctest::Approx(screen.scale).epsilon(1e-12));
        CHECK(fit.Place == screen.place);
        // Where the frame can lie inside the work area at all, it does.
        const TFrameSize size = FrameSize(clientWidth, clientHeight, fit.Scale, screen.frame);
        const TRect area = screen.workArea;
        if (size.Width <= area.Right - area.Left && size.Height <= area.Bottom - area.Top) {
            CHECK(fit.Place.x >= area.Left);
            CHECK(fit.Place.y >= area.Top);
            CHECK(fit.Place.x + size.Width <= area.Right);
            CHECK(fit.Place.y + size.Height <= area.Bottom);
        }
    }
}

TEST_CASE("The scale chosen is the largest that fits: one step of 1/96 more would not")
{
    const TRect workArea = Rect(0, 0, 1366, 728);
    const double scale = FitScale(clientWidth, clientHeight, 2, workArea, windowsFrame);
    REQUIRE(scale > 1);
    const double next = scale + 1.0 / 96;
    CHECK(windowsFrame.Top + ScaledLength(clientHeight, scale) + windowsFrame.Bottom <= 728);
    CHECK(windowsFrame.Top + ScaledLength(clientHeight, next) + windowsFrame.Bottom > 728);
}

TEST_CASE("A stored length is scaled to the nearest pixel, a half up, as Windows' MulDiv does")
{
    CHECK(ScaledLength(949, 1.5) == 1424); // 1423.5
    CHECK(ScaledLength(651, 1.5) == 977);  // 976.5
    CHECK(ScaledLength(949, 1.25) == 1186);
    CHECK(ScaledLength(651, 1.75) == 1139);
    CHECK(ScaledLength(600, 130.0 / 100) == 780);
}
