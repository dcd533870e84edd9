// The built program in a real X server, driven and read only from outside.

#include "desktop.h"

#include <QDir>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

const QPoint button1(753, 69);
const QPoint button2(753, 533);
const QPoint edit1(688, 207);
const QPoint edit2(688, 244);
const QRect noticeArea(653, 262, 288, 36);
const QRgb white = qRgb(255, 255, 255);
const QRgb aqua = qRgb(0, 255, 255);

// Pixels where something dark is written, for comparing text.
QImage InkOf(const QImage &picture)
{
    QImage ink(picture.size(), QImage::Format_Mono);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink.setPixel(x, y, qGray(picture.pixel(x, y)) < 128 ? 1 : 0);
    return ink;
}

// A caption as a label with the labels' font draws it.
QImage RenderedCaption(const QString &caption)
{
    QLabel label;
    QFont font("Arial");
    font.setPixelSize(16);
    font.setBold(true);
    label.setFont(font);
    label.setText(caption);
    label.adjustSize();
    return label.grab().toImage();
}

// Red ink, as the error notice writes it.
int NoticeInk(const QImage &picture)
{
    int count = 0;
    for (int y = noticeArea.top(); y <= noticeArea.bottom(); ++y)
        for (int x = noticeArea.left(); x <= noticeArea.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            count += qRed(p) > 120 && qGreen(p) < 90 && qBlue(p) < 90;
        }
    return count;
}

// The newest house lies on top: its walls show its windows whole.
int WindowsOfHouse(const QImage &picture, QRgb wall)
{
    const QRect box = Screen::BoxOf(picture, Screen::drawingArea, wall);
    const QRect walls(box.left() - 2, box.bottom() - 122, 125, 125);
    return qRound(Screen::Count(picture, walls, aqua) / 300.0);
}

} // namespace

class EndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowShowsEveryControlAtItsPlace();
    void runDrawsTheAskedHousesOneByOne();
    void textThatIsNoIntegerMakesTheRunWaitUntilFixed();
    void sweepWhitensAndARunStopsIt();
    void tabMovesThroughButtonFieldsAndButton();
    void survivesRapidClickingAndTyping();

private:
    // Types the two fields and presses "Dom na plochu".
    void StartRun(const QString &houses, const QString &windows)
    {
        window_->TypeInto(edit1, houses);
        window_->TypeInto(edit2, windows);
        window_->Click(button1);
    }

    std::unique_ptr<XServer> server_;
    std::unique_ptr<ProgramWindow> window_;
};

void EndToEnd::init()
{
    server_ = std::make_unique<XServer>();
    QVERIFY2(server_->Running(), "Xvfb did not start");
    window_ = std::make_unique<ProgramWindow>(*server_, HOUSES_EXECUTABLE);
    QVERIFY2(window_->WaitForWindow(), "the window did not appear");
}

void EndToEnd::cleanup()
{
    window_.reset();
    server_.reset();
}

void EndToEnd::windowShowsEveryControlAtItsPlace()
{
    QCOMPARE(window_->Geometry(), QRect(222, 56, 949, 651));

    const QImage picture = window_->Grab();
    const QRgb background = picture.pixel(5, 5);
    // Nothing drawn yet: the drawing area shows the window's background.
    QVERIFY(Screen::AllOf(picture, Screen::drawingArea, background));

    // Buttons and fields: a frame on the stored edges, background just outside them.
    for (const QRect &place : {QRect(653, 24, 200, 90), QRect(653, 488, 200, 90), QRect(653, 196, 70, 23),
                               QRect(653, 233, 70, 23)}) {
        const QPoint middle = place.center();
        QVERIFY(picture.pixel(place.left(), middle.y()) != background);
        QVERIFY(picture.pixel(place.right(), middle.y()) != background);
        QVERIFY(picture.pixel(middle.x(), place.top()) != background);
        QVERIFY(picture.pixel(middle.x(), place.bottom()) != background);
        QCOMPARE(picture.pixel(place.left() - 1, middle.y()), background);
        QCOMPARE(picture.pixel(place.right() + 1, middle.y()), background);
        QCOMPARE(picture.pixel(middle.x(), place.top() - 1), background);
        QCOMPARE(picture.pixel(middle.x(), place.bottom() + 1), background);
    }

    // The labels read as set.
    const QImage label1 = RenderedCaption(QString::fromUtf8("Počet domov"));
    const QImage label2 = RenderedCaption(QString::fromUtf8("Počet okien v dome (max 3)"));
    QCOMPARE(InkOf(picture.copy(QRect(QPoint(728, 200), label1.size()))), InkOf(label1));
    QCOMPARE(InkOf(picture.copy(QRect(QPoint(728, 234), label2.size()))), InkOf(label2));
    QVERIFY(InkOf(picture.copy(QRect(QPoint(728, 200), label1.size()))) != InkOf(RenderedCaption("Pocet domov")));

    // Once started, the drawing area is white exactly over its stored place.
    window_->Click(button1);
    bool whitened = false;
    const QImage started = window_->WaitUntil(
        [](const QImage &p) { return Screen::AllOf(p, Screen::drawingArea, white); }, 5000, &whitened);
    QVERIFY(whitened);
    QVERIFY(started.pixel(39, 300) != white);
    QVERIFY(started.pixel(640, 300) != white);
    QVERIFY(started.pixel(300, 23) != white);
    QVERIFY(started.pixel(300, 624) != white);
}

void EndToEnd::runDrawsTheAskedHousesOneByOne()
{
    StartRun("3", "2");
    QList<QRgb> seen;
    QList<int> windowsOfEachNewest;
    int mostAtFirstSight = 0;
    bool threeStand = false;
    window_->WaitUntil(
        [&](const QImage &p) {
            const QList<QRgb> walls = Screen::WallColours(p);
            if (seen.isEmpty() && !walls.isEmpty())
                mostAtFirstSight = int(walls.size());
            for (QRgb wall : walls) {
                if (seen.contains(wall))
                    continue;
                seen.append(wall);
                if (walls.size() == seen.size()) // one new house: it lies on top
                    windowsOfEachNewest.append(WindowsOfHouse(p, wall));
                if (seen.size() == 2)
                    p.save(QDir(SCREENSHOT_DIR).filePath("window-mid-run.png"));
            }
            return walls.size() == 3;
        },
        5000, &threeStand);
    QVERIFY(threeStand);
    QVERIFY2(mostAtFirstSight < 3, "the houses did not come one by one");
    QVERIFY(!windowsOfEachNewest.isEmpty());
    for (int windows : windowsOfEachNewest)
        QCOMPARE(windows, 2);

    QTest::qWait(800);
    QCOMPARE(Screen::WallColours(window_->Grab()).size(), 3); // no fourth one later

    // A second press whitens the area and starts again.
    window_->Click(button1);
    bool again = false;
    window_->WaitUntil(
        [&](const QImage &p) {
            const QList<QRgb> walls = Screen::WallColours(p);
            return walls.size() == 3 && std::none_of(walls.begin(), walls.end(), [&](QRgb w) { return seen.contains(w); });
        },
        5000, &again);
    QVERIFY(again);
}

void EndToEnd::textThatIsNoIntegerMakesTheRunWaitUntilFixed()
{
    StartRun("abc", "1");
    bool noticed = false;
    const QImage waiting = window_->WaitUntil([](const QImage &p) { return NoticeInk(p) > 30; }, 5000, &noticed);
    QVERIFY(noticed);
    QVERIFY(Screen::AllOf(waiting, Screen::drawingArea, white));
    QTest::qWait(600); // a few more ticks fail the same way
    QVERIFY(Screen::AllOf(window_->Grab(), Screen::drawingArea, white));
    QCOMPARE(window_->Errors().count("\"abc\" is an invalid integer"), 1);

    window_->TypeInto(edit1, "1");
    bool drawn = false;
    window_->WaitUntil([](const QImage &p) { return Screen::WallColours(p).size() == 1 && NoticeInk(p) == 0; }, 5000,
                       &drawn);
    QVERIFY2(drawn, "the run did not go on once the field held an integer");
}

void EndToEnd::sweepWhitensAndARunStopsIt()
{
    StartRun("3", "3");
    bool built = false;
    window_->WaitUntil([](const QImage &p) { return Screen::WallColours(p).size() == 3; }, 5000, &built);
    QVERIFY(built);

    window_->Click(button2);
    bool swept = false;
    window_->WaitUntil([](const QImage &p) { return Screen::AllOf(p, Screen::drawingArea, white); }, 5000, &swept);
    QVERIFY(swept);

    // "Dom na plochu" during a sweep: the sweep stops, so the next house stays whole.
    StartRun("1", "1");
    QTest::qWait(700);
    window_->Click(button2);
    window_->Click(button1);
    bool drawn = false;
    const QImage afterRun =
        window_->WaitUntil([](const QImage &p) { return Screen::WallColours(p).size() == 1; }, 5000, &drawn);
    QVERIFY(drawn);
    QTest::qWait(1000);
    const QImage later = window_->Grab();
    const QRgb wall = Screen::WallColours(afterRun).first();
    QCOMPARE(Screen::BoxOf(later, Screen::drawingArea, wall), Screen::BoxOf(afterRun, Screen::drawingArea, wall));
    QVERIFY(Screen::BoxOf(later, Screen::drawingArea, wall).width() >= 118);
}

void EndToEnd::tabMovesThroughButtonFieldsAndButton()
{
    window_->Click(edit1);
    window_->Type("1");
    window_->Key("Tab");
    window_->Type("2"); // lands in the second field
    window_->Key("Tab");
    window_->Key("space"); // presses "Zabielenie": a sweep starts on a new, black area
    bool sweeping = false;
    window_->WaitUntil([](const QImage &p) { return Screen::Count(p, Screen::drawingArea, white) > 0; }, 5000,
                       &sweeping);
    QVERIFY2(sweeping, "the focus did not reach the second button");
    window_->WaitUntil([](const QImage &p) { return Screen::AllOf(p, Screen::drawingArea, white); }, 5000);

    window_->Key("Tab");
    window_->Key("space"); // presses "Dom na plochu": one house with two windows
    bool drawn = false;
    const QImage house =
        window_->WaitUntil([](const QImage &p) { return Screen::WallColours(p).size() == 1; }, 5000, &drawn);
    QVERIFY2(drawn, "the focus did not come round to the first button");
    QCOMPARE(WindowsOfHouse(house, Screen::WallColours(house).first()), 2);

    window_->Key("Tab");
    window_->Type("3"); // back in the first field: it now reads 13
    window_->Click(button1);
    bool thirteen = false;
    window_->WaitUntil([](const QImage &p) { return Screen::WallColours(p).size() >= 3; }, 5000, &thirteen);
    QVERIFY2(thirteen, "the focus did not come round to the first field");
}

void EndToEnd::survivesRapidClickingAndTyping()
{
    window_->TypeInto(edit2, "2");
    for (int round = 0; round < 4; ++round) {
        window_->TypeInto(edit1, QString::number(round));
        window_->Click(button1, 60, 2);
        window_->Click(button2, 60, 2);
        window_->TypeInto(edit2, round % 2 ? "x" : "3");
    }
    QVERIFY(window_->ProcessRunning());

    StartRun("1", "1");
    bool answered = false;
    window_->WaitUntil(
        [](const QImage &p) { return Screen::WallColours(p).size() == 1 && NoticeInk(p) == 0; }, 5000, &answered);
    QVERIFY2(answered, "the program stopped answering");
    QVERIFY(window_->ProcessRunning());
}

QTEST_MAIN(EndToEnd)
#include "tst_e2e.moc"
