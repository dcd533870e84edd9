// The built program where a person would use it, driven and read only from outside. The same
// scenarios run against the Linux program and the Windows program under Wine, each in a real X
// server, and against the web build's page in each of three browser engines:
//   tst_e2e PROGRAM [--wine-prefix DIRECTORY | --wayland] [doctest options]
//   tst_e2e WEB_FOLDER --browser=chromium|firefox|webkit [doctest options]
// With --wine-prefix the program is started under Wine, in a prefix made afresh there; with
// --browser the folder is served on 127.0.0.1 and its page opened in that engine's browser; with
// --wayland the Linux program is a client of a Wayland compositor that runs in the X server.

#define DOCTEST_CONFIG_IMPLEMENT
#include "browser.h"
#include "captions.h"
#include "compositor.h"
#include "desktop.h"
#include "desktopshell.h"
#include "magnification.h"
#include "wineprefix.h"

#include "support/house.h"
#include "toolkit/raster.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <doctest/doctest.h>

#include <iostream>
#include <memory>
#include <vector>

std::ostream &operator<<(std::ostream &out, const QPoint &point)
{
    return out << "(" << point.x() << ", " << point.y() << ")";
}

std::ostream &operator<<(std::ostream &out, const QSize &size)
{
    return out << size.width() << " x " << size.height();
}

std::ostream &operator<<(std::ostream &out, const QRect &rect)
{
    return out << rect.topLeft() << " " << rect.size();
}

std::ostream &operator<<(std::ostream &out, const QString &text)
{
    return out << '"' << text.toStdString() << '"';
}

namespace {

// What every scenario of this run shares: the program, the X server, and Wine's prefix.
struct TestRun {
    QString executable;
    std::unique_ptr<XServer> server;
    std::unique_ptr<WinePrefix> wine;
    std::unique_ptr<Browser> browser;
    std::unique_ptr<Weston> weston;
};
TestRun *testRun = nullptr;

const QPoint button1(753, 69);
const QPoint button2(753, 533);
const QPoint edit1(688, 207);
const QPoint edit2(688, 244);
const QRect noticeArea(653, 262, 288, 36);
const QRgb white = qRgb(255, 255, 255);
const QRgb aqua = qRgb(0, 255, 255);
// How long to wait for a whole sweep: its 600 ticks of 1 ms took from 1 to 7 s in WebKit on a
// busy machine here, whose timers fire later than asked. A deadline, not a measure: the pace is
// bench/'s.
const int sweepDeadlineMs = 20000;

struct Label {
    QRect stored;
    QString caption;
};
const Label labels[] = {
    {QRect(728, 200, 101, 19), QString::fromUtf8("Počet domov")},
    {QRect(728, 234, 209, 19), QString::fromUtf8("Počet okien v dome (max 3)")},
};

void Pause(int ms)
{
    QThread::msleep(ms);
}

QString ScreenshotName(const QString &name, const ProgramWindow &window)
{
    QString build = window.UnderWine() ? "-windows" : window.OnWayland() ? "-wayland" : "";
    if (window.InBrowser())
        build = "-" + NameOf(static_cast<const BrowserWindow &>(window).Kind());
    return QDir(SCREENSHOT_DIR).filePath(name + build + ".png");
}

// The buttons and the fields, at their stored places.
const QRect framedControls[] = {QRect(653, 24, 200, 90), QRect(653, 488, 200, 90), QRect(653, 196, 70, 23),
                                QRect(653, 233, 70, 23)};

// A control's frame on its edges, the window's background just outside them.
void CheckFramed(const QImage &picture, const QRect &place, QRgb background)
{
    const QPoint middle = place.center();
    CHECK(picture.pixel(place.left(), middle.y()) != background);
    CHECK(picture.pixel(place.right(), middle.y()) != background);
    CHECK(picture.pixel(middle.x(), place.top()) != background);
    CHECK(picture.pixel(middle.x(), place.bottom()) != background);
    CHECK(picture.pixel(place.left() - 1, middle.y()) == background);
    CHECK(picture.pixel(place.right() + 1, middle.y()) == background);
    CHECK(picture.pixel(middle.x(), place.top() - 1) == background);
    CHECK(picture.pixel(middle.x(), place.bottom() + 1) == background);
}

// The wall colours not among those seen before. A house may come to lie under later ones, so
// a run's houses are counted as they come, not in its last picture.
QList<QRgb> Unseen(const QList<QRgb> &walls, const QList<QRgb> &seen)
{
    QList<QRgb> fresh;
    for (QRgb wall : walls)
        if (!seen.contains(wall))
            fresh.append(wall);
    return fresh;
}

// The square of a house's walls below its roof, black edges included, where it stands whole.
QRect WallsOfHouse(const QImage &picture, QRgb wall)
{
    const QRect box = Screen::BoxOf(picture, Screen::drawingArea, wall);
    return QRect(box.left() - 2, box.bottom() - 122, 125, 125);
}

// A house that no other covers, as the newest does, shows its windows whole.
int WindowsOfHouse(const QImage &picture, QRgb wall)
{
    return qRound(Screen::Count(picture, WallsOfHouse(picture, wall), aqua) / 300.0);
}

// Whether no other house lies over the house's walls (whose windows lie 25 pixels inside them).
bool Uncovered(const QImage &picture, QRgb wall, QRgb background)
{
    const QRect inside = WallsOfHouse(picture, wall).adjusted(4, 4, -4, -4);
    return Screen::WallColours(picture, background, inside) == QList<QRgb>{wall};
}

// Whether a column of the drawing area that was not all white before is white from top to
// bottom now.
bool ColumnWhitened(const QImage &before, const QImage &now, const QRect &area = Screen::drawingArea)
{
    for (int x = area.left(); x <= area.right(); ++x) {
        const QRect column(x, area.top(), 1, area.height());
        if (!Screen::AllOf(before, column, white) && Screen::AllOf(now, column, white))
            return true;
    }
    return false;
}

// GDI's house, as the toolkit's rasteriser draws it (tst_win32gdiraster holds the two equal), on
// a white area: in the client area's coordinates, the drawing area's pixels only.
class ReferenceHouse {
public:
    ReferenceHouse(int windows, QPoint at, QRgb wall) : image_(Screen::drawingArea.size(), QImage::Format_RGB32)
    {
        image_.fill(white);
        const TColor colour = qRed(wall) | (qGreen(wall) << 8) | (qBlue(wall) << 16);
        DrawHouse(*this, windows, at.x(), at.y(), colour);
    }

    QRgb At(QPoint place) const { return image_.pixel(place - Screen::drawingArea.topLeft()); }

    // What DrawHouse asks of a canvas.
    void Pen(TColor colour, int width)
    {
        pen_ = Pixel(colour);
        width_ = width;
    }
    void Brush(TColor colour) { brush_ = Pixel(colour); }
    void Rectangle(int x1, int y1, int x2, int y2)
    {
        raster::Rectangle(Bitmap(), x1, y1, x2, y2, width_, pen_, brush_);
    }
    void Ellipse(int x1, int y1, int x2, int y2) { raster::Ellipse(Bitmap(), x1, y1, x2, y2, width_, pen_, brush_); }
    void Polygon(std::span<const TPoint> points) { raster::Polygon(Bitmap(), points, width_, pen_, brush_); }
    void Line(int x1, int y1, int x2, int y2) { raster::Line(Bitmap(), {x1, y1}, {x2, y2}, width_, pen_); }

private:
    static std::uint32_t Pixel(TColor colour)
    {
        return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    }
    raster::Bitmap Bitmap()
    {
        return {reinterpret_cast<std::uint32_t *>(image_.bits()), image_.width(), image_.height(),
                image_.bytesPerLine() / 4};
    }

    QImage image_;
    std::uint32_t pen_ = 0;
    std::uint32_t brush_ = 0;
    int width_ = 1;
};

} // namespace

// Each scenario starts the program afresh and ends it.
class Scenario {
public:
    Scenario() : program(StartProgram()), window(*program)
    {
        const bool appeared = window.WaitForWindow();
        if (!appeared)
            MESSAGE("running: ", window.ProcessRunning(), "; stderr: ", window.Errors());
        REQUIRE_MESSAGE(appeared, "the window did not appear");
        background = window.Grab().pixel(5, 5);
    }
    // A browser that lost its page on the way (WebKit's page process has been seen to crash)
    // says so, beside the wait that failed for it.
    ~Scenario()
    {
        if (testRun->browser && !testRun->browser->Ready())
            FAIL_CHECK("the browser lost its page: ", testRun->browser->Problem());
    }

protected:
    // Types the two fields and presses "Dom na plochu".
    void StartRun(const QString &houses, const QString &windows)
    {
        window.TypeInto(edit1, houses);
        window.TypeInto(edit2, windows);
        window.Click(button1);
    }

    // The houses' wall colours on the drawing area.
    QList<QRgb> Walls(const QImage &picture) const { return Screen::WallColours(picture, background); }

    // The one-line notice of a failed handler, in whatever colour it is written.
    bool NoticeShown(const QImage &picture) const { return Screen::CountOther(picture, noticeArea, background) > 30; }

    QString ScreenshotName(const QString &name) const { return ::ScreenshotName(name, window); }

    std::unique_ptr<ProgramWindow> program;
    ProgramWindow &window;
    QRgb background = 0;

private:
    static std::unique_ptr<ProgramWindow> StartProgram()
    {
        if (testRun->browser) {
            if (!testRun->browser->Ready()) // lost in an earlier scenario
                testRun->browser->Start();
            return std::make_unique<BrowserWindow>(*testRun->browser);
        }
        if (testRun->weston)
            return std::make_unique<WaylandProgramWindow>(*testRun->server, *testRun->weston, testRun->executable);
        return std::make_unique<XProgramWindow>(*testRun->server, testRun->executable, testRun->wine.get());
    }
};

TEST_CASE_FIXTURE(Scenario, "the window and its controls stand at their stored places")
{
    const QRect frame = window.FrameGeometry();
    if (!window.InBrowser() && !window.OnWayland()) // the browser places the page, the compositor the window
        CHECK(frame.topLeft() == QPoint(222, 56));
    if (!window.UnderWine() && !window.OnWayland())
        CHECK(frame.size() == clientSize); // no window manager, no frame

    const QImage picture = window.Grab();
    // Nothing drawn yet: the drawing area shows the window's background.
    CHECK(Screen::AllOf(picture, Screen::drawingArea, background));

    // Buttons and fields: a frame on the stored edges, background just outside them.
    for (const QRect &place : framedControls) {
        CAPTURE(place);
        CheckFramed(picture, place, background);
    }

    // The labels read as set, in their bold font, háček included, inside their stored boxes.
    for (const Label &label : labels) {
        CAPTURE(label.caption);
        const QRect ink = Captions::InkBox(picture, label.stored.adjusted(-4, -4, 4, 4));
        CAPTURE(ink);
        // The stored box is the text's size with Arial itself; Liberation Sans, which stands in
        // for it here, has the same advance widths but may hint a pixel further.
        CHECK(label.stored.adjusted(0, 0, 2, 2).contains(ink));
        CHECK(ink.width() >= label.stored.width() * 9 / 10);
        const QImage shown = picture.copy(label.stored);
        // A háček drawn apart from its letter is a mark above it, as the desktops, Firefox and
        // WebKit draw it; Chromium's smoothed one touches its letter: closer to č than to c.
        bool hacek = Captions::MarkAboveALetter(picture, Captions::FirstWord(picture, ink));
        if (!hacek && window.InBrowser()) {
            QString withoutHacek = label.caption;
            withoutHacek.replace(QString::fromUtf8("č"), "c");
            hacek = Captions::InkDifference(shown, Captions::Rendered(label.caption)) <
                    Captions::InkDifference(shown, Captions::Rendered(withoutHacek));
        }
        CHECK_MESSAGE(hacek, "no háček in Počet");
        CHECK(Captions::InkDifference(shown, Captions::Rendered(label.caption)) <
              Captions::InkDifference(shown, Captions::Rendered(label.caption, false)));
        if (!window.UnderWine() && !window.InBrowser()) { // drawn by the same Qt as the rendering: the very same pixels
            const QImage rendered = Captions::Rendered(label.caption);
            CHECK(Captions::InkOf(picture.copy(QRect(label.stored.topLeft(), rendered.size()))) ==
                  Captions::InkOf(rendered));
        }
    }

    // Once started, the drawing area is white exactly over its stored place: that shows where
    // the client area lies within the frame, so its size too.
    window.Click(button1);
    bool whitened = false;
    const QImage started = window.WaitUntil(
        [](const QImage &p) { return Screen::AllOf(p, Screen::drawingArea, white); }, 5000, &whitened);
    REQUIRE(whitened);
    const QRect around = Screen::drawingArea.adjusted(-4, -4, 4, 4).translated(window.ClientOrigin());
    CHECK(Screen::BoxOf(window.GrabScreen(), around, white) == Screen::drawingArea.translated(window.ClientOrigin()));
    CHECK(started.pixel(39, 300) != white);
    CHECK(started.pixel(640, 300) != white);
    CHECK(started.pixel(300, 23) != white);
    CHECK(started.pixel(300, 624) != white);
}

TEST_CASE_FIXTURE(Scenario, "the window names the program's desktop entry, for docks and task switchers")
{
    if (window.UnderWine() || window.InBrowser()) {
        MESSAGE("only the Linux program has a desktop entry");
        return;
    }
    // Its class as the X server holds it, or its app id as the compositor received it.
    CHECK(window.DesktopName() == QString(HOUSES_APP_ID));
}

TEST_CASE_FIXTURE(Scenario, "a run draws the houses asked for one by one, and a second press starts it again")
{
    // The first house and the last come 1250 ms apart: a picture falls between them even where
    // the browser took up to a second to give one, on a busy machine.
    const int asked = 6;
    StartRun(QString::number(asked), "2");
    QList<QRgb> seen;
    QList<int> windowsOfEachUncovered;
    int mostAtFirstSight = 0;
    bool allCame = false;
    const QImage built = window.WaitUntil(
        [&](const QImage &p) {
            const QList<QRgb> walls = Walls(p);
            if (seen.isEmpty() && !walls.isEmpty())
                mostAtFirstSight = int(walls.size());
            const QList<QRgb> fresh = Unseen(walls, seen);
            // Each new one once: the newest lies on top, and on a busy machine a picture may show
            // several new ones, of which some lie apart.
            for (QRgb wall : fresh)
                if (Uncovered(p, wall, background))
                    windowsOfEachUncovered.append(WindowsOfHouse(p, wall));
            if (walls.size() == 2 && !fresh.isEmpty())
                p.save(ScreenshotName("window-mid-run"));
            seen.append(fresh);
            return seen.size() >= asked;
        },
        5000, &allCame);
    if (!allCame)
        built.save(ScreenshotName("window-houses-failed"));
    REQUIRE_MESSAGE(allCame,
                    "the area shows " << Walls(built).size() << " wall colours, " << seen.size() << " seen in all");
    CHECK(seen.size() == asked);
    CHECK_MESSAGE(mostAtFirstSight < asked, "the houses did not come one by one");
    REQUIRE(!windowsOfEachUncovered.isEmpty());
    for (int windows : windowsOfEachUncovered)
        CHECK(windows == 2);

    Pause(800);
    CHECK(Unseen(Walls(window.Grab()), seen).isEmpty()); // no more later

    // A second press whitens the area and starts again: as many new houses, none of the old ones.
    window.Click(button1);
    QList<QRgb> seenAgain;
    bool again = false;
    window.WaitUntil(
        [&](const QImage &p) {
            const QList<QRgb> walls = Walls(p);
            seenAgain.append(Unseen(walls, seen + seenAgain));
            return seenAgain.size() >= asked && Unseen(walls, seen) == walls;
        },
        5000, &again);
    if (!again) // what the area showed instead, for whoever looks into it
        window.Grab().save(ScreenshotName("window-second-run-failed"));
    CHECK_MESSAGE(again, "after the second press the area shows " << Walls(window.Grab()).size() << " wall colours, "
                                                                  << seenAgain.size() << " new ones seen in all");
}

// Every pixel of a house's box (X - 2 .. X + 127, Y - 52 .. Y + 127, within the area) as GDI
// draws it, for each kind: where the house stands is read from its walls, their colour too.
TEST_CASE_FIXTURE(Scenario, "a house of each kind is GDI's house to the pixel")
{
    QList<QRgb> seen; // each run's house is a new one, on an area whitened again
    for (int windows = 1; windows <= 3; ++windows) {
        CAPTURE(windows);
        StartRun("1", QString::number(windows));
        bool came = false;
        window.WaitUntil([&](const QImage &p) { return Walls(p).size() == 1 && Unseen(Walls(p), seen).size() == 1; },
                         5000, &came);
        REQUIRE_MESSAGE(came, "no house came");
        Pause(300); // the whole house painted
        const QImage picture = window.Grab();
        const QList<QRgb> walls = Walls(picture);
        REQUIRE(walls.size() == 1);
        seen.append(walls);
        const QPoint corner = WallsOfHouse(picture, walls.front()).topLeft();
        const QPoint at = corner - Screen::drawingArea.topLeft();
        CAPTURE(at);
        const ReferenceHouse reference(windows, at, walls.front());
        const QRect box = QRect(corner.x() - 2, corner.y() - 52, 130, 180) & Screen::drawingArea;
        int differing = 0;
        QPoint first;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (picture.pixel(x, y) != reference.At({x, y}) && differing++ == 0)
                    first = {x, y};
        if (differing != 0)
            picture.save(ScreenshotName("window-house-" + QString::number(windows) + "-differs"));
        CHECK_MESSAGE(differing == 0, differing << " pixels differ, the first at " << first);
    }
}

TEST_CASE_FIXTURE(Scenario, "a text that is no integer makes the run wait, reported once, until it is fixed")
{
    StartRun("abc", "1");
    bool noticed = false;
    const QImage waiting = window.WaitUntil([&](const QImage &p) { return NoticeShown(p); }, 5000, &noticed);
    REQUIRE(noticed);
    CHECK(Screen::AllOf(waiting, Screen::drawingArea, white));
    Pause(600); // a few more ticks fail the same way
    CHECK(Screen::AllOf(window.Grab(), Screen::drawingArea, white));
    QStringList errorLines;
    for (const QString &line : window.Errors().split('\n', Qt::SkipEmptyParts))
        if (line.contains("invalid integer"))
            errorLines.append(line.trimmed());
    REQUIRE(errorLines.size() == 1);
    CHECK(errorLines.first().endsWith("\"abc\" is an invalid integer"));

    window.TypeInto(edit1, "1");
    bool drawn = false;
    window.WaitUntil([&](const QImage &p) { return Walls(p).size() == 1 && !NoticeShown(p); }, 5000, &drawn);
    CHECK_MESSAGE(drawn, "the run did not go on once the field held an integer");
}

TEST_CASE_FIXTURE(Scenario, "a sweep whitens the area, and a run started during one stops it")
{
    StartRun("3", "3");
    QList<QRgb> seen;
    bool built = false;
    window.WaitUntil(
        [&](const QImage &p) {
            seen.append(Unseen(Walls(p), seen));
            return seen.size() >= 3;
        },
        5000, &built);
    REQUIRE(built);

    window.Click(button2);
    QElapsedTimer sweep;
    sweep.start();
    bool swept = false;
    window.WaitUntil([](const QImage &p) { return Screen::AllOf(p, Screen::drawingArea, white); }, sweepDeadlineMs,
                     &swept);
    REQUIRE(swept);
    const int sweepMs = int(sweep.elapsed());

    // "Dom na plochu" during a sweep: the sweep stops, so the next house stays whole.
    StartRun("1", "1");
    bool first = false;
    const QImage firstRun = window.WaitUntil([&](const QImage &p) { return Walls(p).size() == 1; }, 5000, &first);
    REQUIRE(first);
    const QRgb firstWall = Walls(firstRun).first();
    window.Click(button2);
    window.Click(button1);
    bool drawn = false; // the new run's house, not the first one, which stands until the clicks are handled
    const QImage afterRun = window.WaitUntil(
        [&](const QImage &p) {
            const QList<QRgb> walls = Walls(p);
            return walls.size() == 1 && walls.first() != firstWall;
        },
        5000, &drawn);
    REQUIRE(drawn);
    Pause(qMax(1000, sweepMs)); // a sweep that went on would cross the house in that time
    const QImage later = window.Grab();
    const QRgb wall = Walls(afterRun).first();
    CHECK(Screen::BoxOf(later, Screen::drawingArea, wall) == Screen::BoxOf(afterRun, Screen::drawingArea, wall));
    CHECK(Screen::BoxOf(later, Screen::drawingArea, wall).width() >= 118);
}

TEST_CASE_FIXTURE(Scenario, "Tab moves from the first button through both fields to the second button")
{
    window.Click(edit1);
    window.Type("1");
    window.Key("Tab");
    window.Type("2"); // lands in the second field
    window.Key("Tab");
    window.Key("space"); // presses "Zabielenie": a sweep starts on a new, black area
    bool sweeping = false;
    window.WaitUntil([](const QImage &p) { return Screen::Count(p, Screen::drawingArea, white) > 0; }, 5000, &sweeping);
    REQUIRE_MESSAGE(sweeping, "the focus did not reach the second button");
    window.WaitUntil([](const QImage &p) { return Screen::AllOf(p, Screen::drawingArea, white); }, sweepDeadlineMs);

    if (window.InBrowser()) {
        // In a browser's tab Tab leaves the page after its last control, for the browser's own
        // controls, and where it comes back in is the browser's: back from the first field.
        window.Click(edit1);
        window.Key("shift+Tab");
    } else {
        window.Key("Tab");
    }
    window.Key("space"); // presses "Dom na plochu": one house with two windows
    bool drawn = false;
    const QImage house = window.WaitUntil([&](const QImage &p) { return Walls(p).size() == 1; }, 5000, &drawn);
    REQUIRE_MESSAGE(drawn, "the focus did not come round to the first button");
    CHECK(WindowsOfHouse(house, Walls(house).first()) == 2);

    window.Key("Tab");
    window.Type("9"); // back in the first field, which reads 9 or 19 (Tab may select its text)
    window.Click(button1);
    bool many = false;
    const QImage later = window.WaitUntil([&](const QImage &p) { return Walls(p).size() >= 3; }, 5000, &many);
    if (!many)
        later.save(ScreenshotName("tab-not-in-first-field"));
    CHECK_MESSAGE(many, "the focus did not come round to the first field");
}

TEST_CASE_FIXTURE(Scenario, "the program still answers after rapid clicking and typing")
{
    window.TypeInto(edit2, "2");
    for (int round = 0; round < 4; ++round) {
        window.TypeInto(edit1, QString::number(round));
        window.Click(button1, 60, 2);
        window.Click(button2, 60, 2);
        window.TypeInto(edit2, round % 2 ? "x" : "3");
    }
    REQUIRE(window.ProcessRunning());

    // The rounds' clicks and keys may be handled after the last is sent, and every tick reads
    // the fields. The run started now waits on a field that is no integer, so its house, the only
    // one with one window (the rounds ask for two or three), comes after this press, which the
    // program handles before the keys that follow it, and stands alone on the area it whitened.
    StartRun("1", "x");
    window.TypeInto(edit2, "1");
    bool answered = false;
    window.WaitUntil(
        [&](const QImage &p) {
            const QList<QRgb> walls = Walls(p);
            return walls.size() == 1 && WindowsOfHouse(p, walls.first()) == 1 && !NoticeShown(p);
        },
        5000, &answered);
    CHECK_MESSAGE(answered, "the program stopped answering");
    CHECK(window.ProcessRunning());
}

TEST_CASE_FIXTURE(Scenario, "closing the window ends the program with exit code 0, also during a run and a sweep")
{
    if (window.InBrowser()) {
        MESSAGE("a page has no exit code: closing its tab ends it");
        return;
    }
    StartRun("20", "3");
    bool running = false;
    const QImage houses = window.WaitUntil([&](const QImage &p) { return !Walls(p).isEmpty(); }, 5000, &running);
    REQUIRE_MESSAGE(running, "the run drew no house");
    window.Click(button2);
    // No house paints white: a white line where a house stood is the sweep's.
    bool sweeping = false;
    window.WaitUntil([&](const QImage &p) { return ColumnWhitened(houses, p); }, sweepDeadlineMs, &sweeping);
    REQUIRE_MESSAGE(sweeping, "the sweep did not cross the run's houses");
    REQUIRE(window.ProcessRunning());

    SUBCASE("asked by the window manager")
    {
        window.RequestClose();
    }
    if (window.UnderWine()) {
        SUBCASE("Alt+F4, which Windows itself handles")
        {
            window.Key("alt+F4");
        }
    }
    const std::optional<int> exitCode = window.WaitForExit(10000);
    REQUIRE_MESSAGE(exitCode.has_value(), "the program did not end by itself");
    CHECK(*exitCode == 0);
}

namespace {

QRect Doubled(const QRect &rect)
{
    return QRect(rect.topLeft() * 2, rect.size() * 2);
}

// Whether the area shows a picture magnified twice without smoothing: each 2 x 2 block of one colour.
bool InBlocksOfTwo(const QImage &picture, const QRect &area)
{
    for (int y = area.top(); y < area.bottom(); y += 2)
        for (int x = area.left(); x < area.right(); x += 2) {
            const QRgb colour = picture.pixel(x, y);
            if (picture.pixel(x + 1, y) != colour || picture.pixel(x, y + 1) != colour ||
                picture.pixel(x + 1, y + 1) != colour)
                return false;
        }
    return true;
}

} // namespace

// The window on a screen at 200 %, as many laptops have: an X server of 192 dpi for the Linux
// program, and a Wine prefix of 192 dpi (with an X server of its own) for the Windows one. A
// screen large enough for the magnified window.
class ScaledScenario {
public:
    ScaledScenario()
    {
        if (testRun->browser)
            return; // the browser magnifies pages itself
        const QSize screen(2560, 1600);
        server = std::make_unique<XServer>(screen, 192);
        REQUIRE(server->Running());
        if (testRun->wine) {
            wine = std::make_unique<WinePrefix>(testRun->wine->Directory() + "-192dpi", 192);
            REQUIRE_MESSAGE(wine->Ready(), wine->Problem().toStdString());
        }
        if (testRun->weston) { // a compositor whose output is at 200 %
            weston = std::make_unique<Weston>(*server, screen, 2);
            REQUIRE_MESSAGE(weston->Running(), weston->Problem().toStdString());
            window = std::make_unique<WaylandProgramWindow>(*server, *weston, testRun->executable);
        } else {
            window = std::make_unique<XProgramWindow>(*server, testRun->executable, wine.get());
        }
        REQUIRE_MESSAGE(window->WaitForWindow(), "the window did not appear");
        background = window->Grab().pixel(5, 5);
    }
    ~ScaledScenario()
    {
        window.reset(); // the program ends before its Wine session or its compositor does
    }

protected:
    std::unique_ptr<XServer> server;
    std::unique_ptr<WinePrefix> wine;
    std::unique_ptr<Weston> weston;
    std::unique_ptr<XProgramWindow> window;
    QRgb background = 0;
};

TEST_CASE_FIXTURE(ScaledScenario, "at 200 % the whole window is magnified, its text drawn sharp and whole")
{
    if (!window) {
        MESSAGE("not for the browser, which magnifies pages itself");
        return;
    }
    if (!window->OnWayland())
        CHECK(window->FrameGeometry().topLeft() == QPoint(444, 112));
    CHECK(window->ClientSize() == QSize(1898, 1302));
    const QImage picture = window->Grab();
    CHECK(Screen::AllOf(picture, Doubled(Screen::drawingArea), background));

    // Buttons and fields: a frame on their doubled edges, background just outside.
    for (const QRect &stored : framedControls) {
        const QRect place = Doubled(stored);
        CAPTURE(place);
        CheckFramed(picture, place, background);
    }

    // The labels: twice as large, inside their doubled boxes, and drawn at the screen's
    // resolution rather than magnified (so not all in blocks of two), háček included.
    for (const Label &label : labels) {
        CAPTURE(label.caption);
        const QRect box = Doubled(label.stored);
        const QRect ink = Captions::InkBox(picture, box.adjusted(-8, -8, 8, 8));
        CAPTURE(ink);
        // A label is as wide as its text, which at twice the size is not always exactly twice as wide.
        CHECK(box.adjusted(0, 0, 8, 4).contains(ink));
        CHECK(ink.width() >= box.width() * 9 / 10);
        CHECK(!InBlocksOfTwo(Captions::InkOf(picture), ink));
        CHECK_MESSAGE(Captions::MarkAboveALetter(picture, Captions::FirstWord(picture, ink, 6)), "no háček in Počet");
    }

    // The digits typed into the fields stand whole inside them.
    window->TypeInto(edit1 * 2, "1");
    window->TypeInto(edit2 * 2, "3");
    window->Key("Tab"); // the caret leaves the fields for the second button, which shows the focus
    const QRect secondButton = Doubled(framedControls[1]);
    bool tabbed = false;
    const QImage typed = window->WaitUntil(
        [&](const QImage &p) { return p.copy(secondButton) != picture.copy(secondButton); }, 5000, &tabbed);
    REQUIRE_MESSAGE(tabbed, "the focus did not reach the second button");
    for (const QRect &stored : {QRect(653, 196, 70, 23), QRect(653, 233, 70, 23)}) {
        const QRect inside = Doubled(stored).adjusted(3, 3, -3, -3);
        const QRect digit = Captions::InkBox(typed, inside);
        CAPTURE(inside);
        CAPTURE(digit);
        CHECK(digit.height() >= 14); // twice what it is at 100 %
        CHECK(digit.top() > inside.top());
        CHECK(digit.bottom() < inside.bottom());
    }

    // A house, magnified without smoothing, on an area whitened exactly over its doubled place.
    window->Click(button1 * 2);
    const QRect area = Doubled(Screen::drawingArea);
    bool drawn = false;
    const QImage house = window->WaitUntil(
        [&](const QImage &p) { return Screen::WallColours(p, background, area).size() == 1; }, 5000, &drawn);
    REQUIRE(drawn);
    CHECK(InBlocksOfTwo(house, area));
    CHECK(house.pixel(area.left() - 1, area.center().y()) != white);
    CHECK(house.pixel(area.right() + 1, area.center().y()) != white);
    house.save(ScreenshotName("window-200-percent", *window));
}

// The last picture of the window once nothing changes in it any more.
QImage Settled(ProgramWindow &window)
{
    Pause(300); // the last house's repaints, which may follow its first picture
    QImage picture = window.Grab();
    for (QImage previous; picture != previous; picture = window.Grab()) {
        previous = picture;
        Pause(100);
    }
    return picture;
}

// A run of houses typed into the fields and started, in a window magnified by `magnified`, until
// all have come; the area's picture, settled.
QImage RunHouses(ProgramWindow &window, const std::function<QPoint(QPoint)> &magnified, const QRect &area, int houses)
{
    const QRgb background = window.Grab().pixel(5, 5);
    window.TypeInto(magnified(edit1), QString::number(houses));
    window.TypeInto(magnified(edit2), "3");
    window.Click(magnified(button1));
    QList<QRgb> seen;
    bool built = false;
    window.WaitUntil(
        [&](const QImage &p) {
            seen.append(Unseen(Screen::WallColours(p, background, area), seen));
            return seen.size() >= houses;
        },
        5000, &built);
    REQUIRE_MESSAGE(built, "the run's houses did not all come");
    return Settled(window);
}

// The drawing area at the fractional scales desktops offer on X, by Qt's scale factor and by
// Xft.dpi: after a run, whose houses each come as partial repaints, the area shows the picture
// magnified exactly, each device pixel d showing the picture's pixel floor(d / scale), and a
// whole repaint of the screen changes nothing. (A Wayland compositor gives Qt 6.4 whole scales
// only: the 200 % scenario.)
TEST_CASE("at 125 to 175 % the drawing area shows the run's houses magnified exactly")
{
    if (testRun->browser || testRun->wine || testRun->weston) {
        MESSAGE("for the Linux program on X, scaled by Qt");
        return;
    }
    const QSize screen(2560, 1600); // room for the window at 175 %
    struct Scale {
        int numerator;
        int denominator;
        bool byXftDpi; // else Qt's scale factor
    };
    for (const Scale scale : {Scale{125, 100, false},
                              {130, 100, false},
                              {150, 100, false},
                              {160, 100, false},
                              {175, 100, false},
                              {154, 96, true}}) {
        const double factor = double(scale.numerator) / scale.denominator;
        CAPTURE(scale.numerator);
        CAPTURE(scale.denominator);
        XServer server(screen, scale.byXftDpi ? scale.numerator : 96);
        REQUIRE(server.Running());
        auto window = scale.byXftDpi ? std::make_unique<XProgramWindow>(server, testRun->executable)
                                     : std::make_unique<XProgramWindow>(server, testRun->executable, factor);
        REQUIRE_MESSAGE(window->WaitForWindow(), "the window did not appear");
        const auto magnified = [factor](QPoint place) {
            return QPoint(qRound(place.x() * factor), qRound(place.y() * factor));
        };
        const QRect area = MagnifiedArea(Screen::drawingArea, scale.numerator, scale.denominator);

        const QImage picture = RunHouses(*window, magnified, area, 4);
        const QString faults = MagnificationFaults(picture, area, scale.numerator, scale.denominator);
        const QString name = QString("window-%1-of-%2").arg(scale.numerator).arg(scale.denominator);
        if (!faults.isEmpty())
            picture.save(ScreenshotName(name, *window));
        CHECK(faults == "");
        RefreshScreen(server.Display().toLocal8Bit().constData());
        const QImage repainted = Settled(*window);
        if (repainted != picture)
            repainted.save(ScreenshotName(name + "-repainted", *window));
        CHECK_MESSAGE(repainted == picture, "a whole repaint changed what the partial ones showed");
    }
}

namespace {

// Screens people have, at the scales their desktops give them by default or they pick.
struct LaptopScreen {
    const char *name;
    QSize size;
    int dpi;
    bool roomAtDisplayScale; // the window fits the work area at the display's scale
};

const LaptopScreen laptopScreens[] = {
    {"1366 x 768 at 125 %", {1366, 768}, 120, false},
    {"1920 x 1080 at 150 %", {1920, 1080}, 144, false},
    {"1920 x 1080 at 175 %", {1920, 1080}, 168, false},
    {"1920 x 1080 at 125 %", {1920, 1080}, 120, true},
};

// A stored length at dots per inch, a half rounded up, as both platforms round it.
int AtDpi(int stored, int dots)
{
    return (stored * dots + 48) / 96;
}

// The resolution a client area of this width was laid out at: its width in stored pixels times
// dots / 96; none if no resolution from 96 to `most` gives it.
std::optional<int> DpiOfClientWidth(int width, int most)
{
    for (int dots = 96; dots <= most; ++dots)
        if (AtDpi(clientSize.width(), dots) == width)
            return dots;
    return std::nullopt;
}

} // namespace

// A desktop with a top bar and a bottom panel (Linux, under a window manager) or a taskbar (the
// Windows program under Wine, which takes the work area the desktop sets): the window opens whole
// inside the work area, frame included, at the display's scale where that fits and else at the
// largest that does; the mouse reaches "Zabielenie", and the picture stays an exact magnification.
TEST_CASE("on a laptop's screen the window opens whole inside the work area, as large as fits")
{
    if (testRun->browser || testRun->weston) {
        MESSAGE("for the programs on X: a page scrolls, and a Wayland window cannot know the panels");
        return;
    }
    for (const LaptopScreen &laptop : laptopScreens) {
        const std::string name = laptop.name;
        CAPTURE(name);
        const bool wine = testRun->wine != nullptr;
        XServer server(laptop.size, wine ? 96 : laptop.dpi);
        REQUIRE(server.Running());
        // The panels first: a window manager that starts takes in the windows already there.
        const Panels panels(server.Display(), wine ? 0 : 28, 48, !wine);
        std::unique_ptr<WindowManager> manager;
        if (!wine) {
            manager = std::make_unique<WindowManager>(server.Display());
            REQUIRE_MESSAGE(manager->Running(), "openbox did not start");
        }
        const bool areaSet = panels.WaitForWorkArea();
        CAPTURE(panels.WorkArea());
        REQUIRE_MESSAGE(areaSet, "the work area is not the screen less the panels");
        const QRect workArea = panels.Expected();
        std::unique_ptr<WinePrefix> prefix;
        if (wine) {
            prefix = std::make_unique<WinePrefix>(testRun->wine->Directory() + QString("-%1dpi").arg(laptop.dpi),
                                                  laptop.dpi);
            REQUIRE_MESSAGE(prefix->Ready(), prefix->Problem().toStdString());
        }
        auto window = std::make_unique<XProgramWindow>(server, testRun->executable, prefix.get(), true);
        REQUIRE_MESSAGE(window->WaitForWindow(), "the window did not appear");

        // The scale it took, from its client area's size.
        const QSize client = window->ClientSize();
        CAPTURE(client);
        const std::optional<int> dots = DpiOfClientWidth(client.width(), laptop.dpi);
        REQUIRE_MESSAGE(dots, "the client area is no stored size magnified up to the display's scale");
        CHECK(client.height() == AtDpi(clientSize.height(), *dots));
        if (laptop.roomAtDisplayScale)
            CHECK(*dots == laptop.dpi);

        // Whole inside the work area, frame included: the one the window manager drew around the
        // client area, or Wine's own, which Wine's X window holds.
        const QRect clientArea(window->ClientOrigin(), client);
        const QRect framed = wine ? window->FrameGeometry() : clientArea.marginsAdded(window->FrameExtents());
        CAPTURE(framed);
        CHECK(workArea.contains(framed));
        // As large as fits: one dot per inch more would not have fitted (or the display's scale was reached).
        if (*dots < laptop.dpi) {
            const QSize frame = framed.size() - client;
            const QSize larger(AtDpi(clientSize.width(), *dots + 1), AtDpi(clientSize.height(), *dots + 1));
            CHECK((larger.width() + frame.width() > workArea.width() ||
                   larger.height() + frame.height() > workArea.height()));
        }

        const auto magnified = [&](QPoint place) { return QPoint(AtDpi(place.x(), *dots), AtDpi(place.y(), *dots)); };
        const QRect area = MagnifiedArea(Screen::drawingArea, *dots, 96);
        const QImage picture = RunHouses(*window, magnified, area, 3);
        const QString shot =
            QString("window-%1x%2-%3dpi").arg(laptop.size.width()).arg(laptop.size.height()).arg(laptop.dpi);
        picture.save(ScreenshotName(shot, *window));
        CHECK(MagnificationFaults(picture, area, *dots, 96) == "");

        // Zabielenie, clicked: the sweep whitens the picture column by column.
        window->Click(magnified(button2));
        bool swept = false;
        const QImage sweeping = window->WaitUntil([&](const QImage &p) { return ColumnWhitened(picture, p, area); },
                                                  sweepDeadlineMs, &swept);
        if (!swept)
            sweeping.save(ScreenshotName(shot + "-sweep", *window));
        CHECK_MESSAGE(swept, "no sweep followed the click on Zabielenie");
        window.reset(); // the program ends before its Wine session does
    }
}

TEST_CASE_FIXTURE(Scenario, "the page opens again without the network once it has been visited")
{
    if (!window.InBrowser()) {
        MESSAGE("only the web build is a page");
        return;
    }
    auto &page = static_cast<BrowserWindow &>(window);
    page.Reopen(); // the service worker installed at the first visit takes the second
    REQUIRE(page.WaitForWindow());
    REQUIRE_MESSAGE(page.WorksOffline(), "no service worker controls the page");

    testRun->browser->Server().Stop();
    page.Reopen();
    const bool opened = page.WaitForWindow();
    if (opened) {
        StartRun("1", "2");
        bool drawn = false;
        const QImage house = page.WaitUntil([&](const QImage &p) { return Walls(p).size() == 1; }, 5000, &drawn);
        CHECK_MESSAGE(drawn, "the page opened offline but drew no house");
        if (drawn)
            CHECK(WindowsOfHouse(house, Walls(house).first()) == 2);
    }
    REQUIRE(testRun->browser->Server().Start());
    CHECK_MESSAGE(opened, "the page did not open without the network");
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // the test's own renderings; the program gets the X server
    QApplication application(argc, argv);

    TestRun run;
    QString winePrefix;
    QString engineName;
    bool wayland = false;
    std::vector<const char *> doctestArguments{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == "--wine-prefix" && i + 1 < argc)
            winePrefix = QString::fromLocal8Bit(argv[++i]);
        else if (argument == "--wayland")
            wayland = true;
        else if (argument.startsWith("--browser="))
            engineName = argument.section('=', 1);
        else if (argument.startsWith('-'))
            doctestArguments.push_back(argv[i]);
        else
            run.executable = QFileInfo(argument).absoluteFilePath();
    }
    const bool inBrowser = !engineName.isEmpty();
    const std::optional<Engine> engine = EngineNamed(engineName);
    if (run.executable.isEmpty() ||
        !(inBrowser ? QFileInfo(run.executable).isDir() : QFileInfo(run.executable).isFile()) ||
        (inBrowser && !engine)) {
        std::cerr << "usage: tst_e2e PROGRAM [--wine-prefix DIRECTORY] [doctest options], or tst_e2e WEB_FOLDER "
                     "--browser=chromium|firefox|webkit [doctest options]; nothing at "
                  << run.executable.toStdString() << "\n";
        return 2;
    }
    if (inBrowser) {
        run.browser = std::make_unique<Browser>(run.executable, *engine);
        if (!run.browser->Ready()) {
            std::cerr << "no " << engineName.toStdString() << " browser: " << run.browser->Problem().toStdString()
                      << "\n";
            return 1;
        }
    } else {
        run.server = std::make_unique<XServer>();
        if (!run.server->Running()) {
            std::cerr << "Xvfb did not start\n";
            return 1;
        }
        if (wayland) {
            run.weston = std::make_unique<Weston>(*run.server, QSize(1280, 800));
            if (!run.weston->Running()) {
                std::cerr << "no Wayland compositor: " << run.weston->Problem().toStdString() << "\n";
                return 1;
            }
        }
    }
    if (!winePrefix.isEmpty()) {
        run.wine = std::make_unique<WinePrefix>(winePrefix);
        if (!run.wine->Ready()) {
            std::cerr << "no Wine prefix: " << run.wine->Problem().toStdString() << "\n";
            return 1;
        }
    }
    testRun = &run;

    doctest::Context context;
    context.applyCommandLine(int(doctestArguments.size()), doctestArguments.data());
    return context.run();
}
