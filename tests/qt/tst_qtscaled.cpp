// The main window on a scaled screen (each test entry scales it its own way and names the scale in
// HOUSES_TEST_SCALE): Qt magnifies the stored layout and draws text at the screen's resolution,
// while the program still sees its stored pixels and the drawing area's bitmap keeps its
// 600 x 600 pixels.

#include "support/eventloop.h"
#include "support/mainwindow.h"
#include "support/picture.h"
#include "support/printing.h"
#include "toolkit/canvas.h"
#include "unit1.h"
#include "widgets.h"

#include <doctest/doctest.h>

#include <QBackingStore>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

// For failed checks.
std::ostream &operator<<(std::ostream &out, const QSize &size)
{
    return out << size.width() << " x " << size.height();
}

std::ostream &operator<<(std::ostream &out, const QRect &rect)
{
    return out << "(" << rect.x() << ", " << rect.y() << ") " << rect.size();
}

namespace {

// The scale the test entry expects Qt to apply.
double ScaleExpected()
{
    const char *factor = std::getenv("HOUSES_TEST_SCALE");
    return factor ? std::atof(factor) : 1.0;
}

TColor ToColor(QRgb rgb)
{
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

// The test's scale in whole percent, as desktops offer it (125, 130, 150, 160, 175, 200 %).
int PercentExpected()
{
    return static_cast<int>(std::lround(ScaleExpected() * 100));
}

QRgb ToRgb(TColor colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The picture magnified without smoothing, as the screen must show it: device pixel d shows the
// picture's pixel floor(d / scale), here in whole numbers, so exact at every scale. As large as
// the magnified control: its size times the scale, rounded up.
QImage ExactMagnification(const Picture &picture, int percent)
{
    QImage image((picture.width * percent + 99) / 100, (picture.height * percent + 99) / 100, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ToRgb(picture.At(x * 100 / percent, y * 100 / percent)));
    return image;
}

// The device pixels a control covers in its window.
QRect DeviceRect(const QWidget *widget)
{
    const qreal scale = widget->devicePixelRatioF();
    const QRectF place(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return QRectF(place.topLeft() * scale, place.size() * scale).toRect();
}

// The rows and columns of a window shot, inside rect, that differ from the background.
QRect InkBounds(const QImage &shot, const QRect &rect, QRgb background)
{
    QRect ink;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (shot.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Whether every scale x scale block of rect in the shot is of one colour, as a picture drawn
// at 100 % and magnified would be.
bool InUniformBlocks(const QImage &shot, const QRect &rect, int scale)
{
    for (int y = rect.top(); y + scale <= rect.bottom() + 1; y += scale)
        for (int x = rect.left(); x + scale <= rect.right() + 1; x += scale)
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    if (shot.pixel(x + dx, y + dy) != shot.pixel(x, y))
                        return false;
    return true;
}

// What the window's backing store holds, in device pixels: what the repaints so far left there.
QImage BackingStoreImage(QWidget *window)
{
    QPaintDevice *store = window->backingStore()->paintDevice();
    REQUIRE(store->devType() == QInternal::Image);
    return static_cast<QImage *>(store)->copy();
}

// Where two images of one size differ: how many pixels and the first; empty when nowhere.
std::string Differences(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return "the sizes differ";
    std::string first;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                        HexColour(ToColor(a.pixel(x, y))) + ", not " + HexColour(ToColor(b.pixel(x, y)));
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, the first at " + first;
}

// The size in device pixels of the ink of text drawn in font at scale, with room all round.
QSize FreeInkSize(const QFont &font, const QString &text, qreal scale)
{
    QImage image((QSizeF(800, 100) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(20, 60), text);
    }
    return InkBounds(image, image.rect(), qRgb(255, 255, 255)).size();
}

struct ScaledWindowFixture : MainWindowFixture {
    ScaledWindowFixture() : window(WidgetOf(form.get())), scale(window->devicePixelRatioF())
    {
        REQUIRE(ScaleExpected() > 1.0);
        REQUIRE(scale == doctest::Approx(ScaleExpected()));
    }

    // A house with three windows, then the first columns of the sweep, as the handlers draw them.
    void DrawHouseAndSweep()
    {
        form->Edit1->SetText("1");
        form->Edit2->SetText("3");
        form->Button1->Click();
        form->Timer1->Tick();
        form->Timer1->SetEnabled(false);
        form->Button2->Click();
        form->Timer2->SetEnabled(false);
        for (int column = 0; column < 7; ++column)
            form->Timer2->Tick();
    }

    // The drawing area's top-left corner in device pixels.
    QPoint ImageOrigin() const { return DeviceRect(WidgetOf(form->Image1)).topLeft(); }

    QWidget *window;
    qreal scale;
};

} // namespace

TEST_CASE_FIXTURE(ScaledWindowFixture, "The client area is the stored one magnified; the program sees the stored size")
{
    const QPixmap shot = window->grab();
    CHECK(shot.devicePixelRatio() == doctest::Approx(scale));
    CHECK(shot.width() == std::lround(949 * scale));
    CHECK(shot.height() == std::lround(651 * scale));
    CHECK(form->ClientRect() == Rect(0, 0, 949, 651));
}

TEST_CASE_FIXTURE(ScaledWindowFixture, "Every control covers its stored rectangle magnified")
{
    struct Place {
        const TControl *control;
        TRect stored; // left, top, right, bottom
    };
    // The labels' sizes follow their text (pinned at 100 % elsewhere): only their places are stored.
    const Place places[] = {
        {form->Image1, Rect(40, 24, 640, 624)},
        {form->Button1, Rect(653, 24, 853, 114)},
        {form->Edit1, Rect(653, 196, 723, 219)},
        {form->Edit2, Rect(653, 233, 723, 256)},
        {form->Button2, Rect(653, 488, 853, 578)},
        {form->Label1, Rect(728, 200, 728 + form->Label1->Width(), 200 + form->Label1->Height())},
        {form->Label2, Rect(728, 234, 728 + form->Label2->Width(), 234 + form->Label2->Height())},
    };
    for (const Place &place : places) {
        CAPTURE(place.control->Name);
        const TControl &c = *place.control;
        CHECK(Rect(c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()) == place.stored);
        const QRect magnified = QRectF(place.stored.Left * scale, place.stored.Top * scale,
                                       (place.stored.Right - place.stored.Left) * scale,
                                       (place.stored.Bottom - place.stored.Top) * scale)
                                    .toRect();
        const QRect device = DeviceRect(WidgetOf(&c));
        if (dynamic_cast<const TLabel *>(&c)) { // its widget reaches below the box, for the glyphs' ink
            CHECK(device.topLeft() == magnified.topLeft());
            CHECK(device.width() == magnified.width());
            CHECK(device.bottom() >= magnified.bottom());
        } else {
            CHECK(device == magnified);
        }
    }
}

TEST_CASE_FIXTURE(ScaledWindowFixture, "Captions and field texts fit inside their controls")
{
    form->Edit1->SetText("100");
    form->Edit2->SetText("3");
    const std::pair<const TControl *, QString> texts[] = {
        {form->Button1, static_cast<QPushButton *>(WidgetOf(form->Button1))->text()},
        {form->Button2, static_cast<QPushButton *>(WidgetOf(form->Button2))->text()},
        {form->Edit1, static_cast<QLineEdit *>(WidgetOf(form->Edit1))->text()},
        {form->Edit2, static_cast<QLineEdit *>(WidgetOf(form->Edit2))->text()},
        {form->Label1, static_cast<QLabel *>(WidgetOf(form->Label1))->text()},
        {form->Label2, static_cast<QLabel *>(WidgetOf(form->Label2))->text()},
    };
    for (const auto &entry : texts) {
        const auto &[control, text] = entry;
        CAPTURE(entry.first->Name);
        const QWidget *widget = WidgetOf(control);
        const QFontMetrics metrics(widget->font());
        CHECK(metrics.horizontalAdvance(text) <= widget->width());
        CHECK(metrics.height() <= widget->height());
    }
}

// The labels' font is sized in pixels: those must be device-independent pixels too, or the
// captions would stand half-size on a 200 % screen.
TEST_CASE_FIXTURE(ScaledWindowFixture, "The labels' text is drawn magnified, at the screen's resolution, and whole" *
                                           doctest::test_suite("labels"))
{
    const QImage shot = window->grab().toImage();
    const QRgb background = shot.pixel(5, 5);
    for (const TLabel *label : {form->Label1, form->Label2}) {
        CAPTURE(label->Name);
        const QLabel *widget = static_cast<QLabel *>(WidgetOf(label));
        const QRect device = DeviceRect(widget);
        const QRect ink = InkBounds(shot, device, background);
        REQUIRE(!ink.isEmpty());
        const QRect logicalInk = QFontMetrics(widget->font()).tightBoundingRect(widget->text());
        CAPTURE(ink);
        CAPTURE(logicalInk);
        CHECK(std::abs(ink.height() - logicalInk.height() * scale) <= scale + 1);
        CHECK(std::abs(ink.width() - logicalInk.width() * scale) <= 2 * scale + 1);
        // The label shows all of the text's ink: nothing is cut off at its edges.
        CHECK(ink.size() == FreeInkSize(widget->font(), widget->text(), scale));
        if (scale == std::floor(scale))
            CHECK(!InUniformBlocks(shot, ink, static_cast<int>(scale)));
    }
}

// A label's box is its font's line, and some glyphs reach past it (the parentheses' lowest row,
// at 125 % for one): the label paints them whole all the same. Its widget is filled with a colour
// of its own here, so that the shot shows which device pixels it paints.
TEST_CASE_FIXTURE(ScaledWindowFixture,
                  "The labels paint the whole of their glyphs' ink, with a row to spare above and below" *
                      doctest::test_suite("labels"))
{
    const QColor fill(0, 255, 0);
    for (const TLabel *label : {form->Label1, form->Label2}) {
        QWidget *widget = WidgetOf(label);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, fill);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
    const QImage shot = window->grab().toImage();
    const QRgb background = shot.pixel(5, 5);
    const int margin = static_cast<int>(std::ceil(4 * scale)); // rows above and below that hold no other control
    for (const TLabel *label : {form->Label1, form->Label2}) {
        CAPTURE(label->Name);
        const QRect painted = InkBounds(shot, DeviceRect(WidgetOf(label)).adjusted(0, -margin, 0, margin), background);
        const QRect ink = InkBounds(shot, painted, fill.rgb());
        CAPTURE(painted);
        CAPTURE(ink);
        REQUIRE(!ink.isEmpty());
        // A glyph in the first or last row painted may go on beyond it.
        CHECK(ink.top() > painted.top());
        CHECK(ink.bottom() < painted.bottom());
    }
}

TEST_CASE_FIXTURE(ScaledWindowFixture, "The drawing area shows the canvas magnified without smoothing")
{
    DrawHouseAndSweep();
    const Picture canvas = Snapshot(*form->Image1->Canvas());
    const QPixmap area = WidgetOf(form->Image1)->grab();
    CHECK(area.width() == std::lround(600 * scale));
    CHECK(area.height() == std::lround(600 * scale));
    const QImage expected = ExactMagnification(canvas, PercentExpected());
    CHECK(Differences(window->grab().toImage().copy(QRect(ImageOrigin(), expected.size())), expected) == "");
}

// Each change repaints only its own rectangle: at a fractional scale its edges fall inside
// device pixels, which must still end up as a whole repaint leaves them.
TEST_CASE_FIXTURE(ScaledWindowFixture, "Repainting only the changed parts leaves what a whole repaint shows")
{
    form->Show();
    REQUIRE(RunEventLoopUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 5000));
    DrawHouseAndSweep();
    RunEventLoopFor(20);
    // A patch of single pixels at even and odd places, each a colour other than its neighbours'
    // and each repainted on its own, so that every edge between pixels is a repaint's edge.
    TCanvas &canvas = *form->Image1->Canvas();
    const TColor colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int pass = 0; pass < 2; ++pass) // left to right and top down, then back
        for (int i = 0; i < 36; ++i) {
            const int cell = pass == 0 ? i : 35 - i;
            const int x = 300 + cell % 6, y = 20 + cell / 6;
            canvas.Brush.Color = colours[(x + y + pass) % 3];
            canvas.FillRect(Rect(x, y, x + 1, y + 1));
            RunEventLoopFor(5);
        }
    RunEventLoopFor(20);

    const QRect area = DeviceRect(WidgetOf(form->Image1));
    const QImage partly = BackingStoreImage(window).copy(area);
    WidgetOf(form->Image1)->repaint();
    const QImage wholly = BackingStoreImage(window).copy(area);
    CHECK(Differences(partly, wholly) == "");
    CHECK(Differences(partly, ExactMagnification(Snapshot(canvas), PercentExpected())) == "");
}
