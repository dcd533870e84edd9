// The main window as Qt shows it: fonts, accessible names, icon, focus and painted pixels.

#include "support/eventloop.h"
#include "support/mainwindow.h"
#include "support/printing.h"
#include "toolkit/canvas.h"
#include "toolkit/notifyevent.h"
#include "unit1.h"
#include "widgets.h"

#include <doctest/doctest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QRegion>
#include <QTranslator>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string AccessibleName(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name).toStdString() : "(not accessible)";
}

// sendEvent delivers before it returns, so a caller can check the focus at once, without running
// the event loop.
void PressTab(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// The release matters as much as the press: a Qt button pressed with Space clicks only when the
// key comes up.
void PressKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

} // namespace

TEST_CASE_FIXTURE(MainWindowFixture, "The labels use bold Arial of 16 pixels; the other controls the window's font")
{
    for (const TLabel *label : {form->Label1, form->Label2}) {
        CAPTURE(label->Name);
        // font() gives the font that was asked for; QFontInfo, further down, gives the one the
        // system found for it.
        const QFont font = WidgetOf(label)->font();
        CHECK(font.family().toStdString() == "Arial");
        CHECK(font.pixelSize() == 16);
        CHECK(font.bold());
        // Arial is served by a font with its metrics, so the labels keep their stored sizes.
        CHECK(QFontInfo(font).family().toStdString() == "Liberation Sans");
    }
    CHECK(WidgetOf(form->Button1)->font() == WidgetOf(form.get())->font());
}

// A label's widget reaches past its box for the glyphs' ink; the program sees the box alone.
TEST_CASE_FIXTURE(MainWindowFixture, "The program sees a label as large as its text's line, or as it set it")
{
    for (TLabel *label : {form->Label1, form->Label2}) {
        CAPTURE(label->Name);
        // A free label with the same text and font, sized by Qt itself, is the measure, so no
        // pixel sizes that depend on the installed font are written here.
        QLabel line(static_cast<QLabel *>(WidgetOf(label))->text());
        line.setFont(WidgetOf(label)->font());
        line.adjustSize();
        CHECK(label->Width() == line.width());
        CHECK(label->Height() == line.height());
        CHECK(label->ClientRect() == Rect(0, 0, line.width(), line.height()));

        label->SetAutoSize(false);
        label->SetBounds(700, 300, 150, 30);
        // The edges come from position and size: 700 + 150 = 850 and 300 + 30 = 330. They must
        // read back as set, however far the widget itself reaches.
        const TRect placed = Rect(label->Left(), label->Top(), label->Left() + label->Width(),
                                  label->Top() + label->Height());
        CHECK(placed == Rect(700, 300, 850, 330));
    }
}

TEST_CASE_FIXTURE(MainWindowFixture, "The fields are named by their labels")
{
    CHECK(AccessibleName(WidgetOf(form->Edit1)) == "Počet domov");
    CHECK(AccessibleName(WidgetOf(form->Edit2)) == "Počet okien v dome (max 3)");
}

// What a screen reader is told of the window and of the drawing area, which shows no text of its own.
TEST_CASE_FIXTURE(MainWindowFixture,
                  "Assistive technology is told a window under its caption, holding a named drawing area")
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(WidgetOf(form.get()));
    REQUIRE(window);
    CHECK(window->role() == QAccessible::Window);
    CHECK(window->text(QAccessible::Name).toStdString() == "Form1");
    QAccessibleInterface *area = QAccessible::queryAccessibleInterface(WidgetOf(form->Image1));
    REQUIRE(area);
    CHECK(area->role() == QAccessible::Graphic);
    CHECK(area->text(QAccessible::Name).toStdString() == "Plocha s domami");
    // The area must be a direct child of the window, with no further element for a screen reader
    // to pass through.
    CHECK(area->parent() == window);
}

TEST_CASE_FIXTURE(MainWindowFixture, "Enter, keypad Enter and Space press a button; Enter with Ctrl does not")
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool presses;
    };
    // Qt reports the keypad's Enter as a key of its own, Key_Enter, with the keypad modifier; the
    // main one is Key_Return.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Space, Qt::NoModifier, true},
        {Qt::Key_Return, Qt::ControlModifier, false},
    };
    for (const Case &c : cases) {
        CAPTURE(c.key);
        CAPTURE(c.modifiers.toInt());
        // Each case gets its own form: a timer started by one case would still be running in the
        // next and hide a key that does nothing.
        MainWindowFixture fresh;
        REQUIRE_FALSE(fresh.form->Timer1->Enabled());
        PressKey(WidgetOf(fresh.form->Button1), c.key, c.modifiers);
        // Dom na plochu starts the run's timer.
        CHECK(fresh.form->Timer1->Enabled() == c.presses);
    }
}

// Qt's own texts come from its Slovak translations, as the system has them: the test reads the same
// file, for what each of the field's menu entries says in Slovak.
TEST_CASE_FIXTURE(MainWindowFixture, "A field's own context menu is in Slovak")
{
    // This translator is only looked into, never installed, so it cannot itself turn the menu
    // Slovak.
    QTranslator slovak;
    REQUIRE(slovak.load(QStringLiteral("qtbase_sk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    // The caller owns the menu that Qt creates here, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(static_cast<QLineEdit *>(WidgetOf(form->Edit1))->createStandardContextMenu());
    // These are the keys of the translation file, so the ampersands must stay. They stand in the
    // order of the menu's entries, as the two lists are compared index by index.
    const char *const english[] = {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
    QStringList shown;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            shown << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
    // The loop below uses one index for both lists, so a differing length has to stop the test
    // here.
    REQUIRE(shown.size() == static_cast<qsizetype>(std::size(english)));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QString translated = slovak.translate("QLineEdit", english[i]);
        CAPTURE(english[i]);
        CAPTURE(shown[i].toStdString());
        // translate gives an empty string for a text it does not know. Stopping here tells a key
        // missing from the file from a menu entry in the wrong language.
        REQUIRE_FALSE(translated.isEmpty());
        CHECK(shown[i] == translated);
    }
}

// Orca speaks a notification as it shows, with its name (a label's showing it ignores).
TEST_CASE_FIXTURE(MainWindowFixture, "The notice is told as a notification of its whole message, in English")
{
    // The long text makes a message too long for its label, which the check for shortened text
    // below relies on.
    form->Edit1->SetText(std::string(300, 'z'));
    form->Button1->Click();
    REQUIRE(RunEventLoopUntil([&] { return !form->Notice().empty(); }, 5000));
    const QString message = QString::fromStdString(form->Notice());
    // The label is found by its tooltip, which holds the whole message, as its own text is
    // shortened. isVisibleTo asks whether it would show if the form did, so the form need not be
    // on screen.
    QLabel *label = nullptr;
    for (QLabel *child : WidgetOf(form.get())->findChildren<QLabel *>())
        if (child->isVisibleTo(WidgetOf(form.get())) && child->toolTip() == message)
            label = child;
    REQUIRE(label);
    CHECK(label->text() != message); // cut short on screen
    QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(label);
    REQUIRE(notice);
    CHECK(notice->role() == QAccessible::Notification);
    CHECK(notice->text(QAccessible::Name) == message);
    QAccessibleTextInterface *text = notice->textInterface();
    REQUIRE(text);
    CHECK(text->text(0, text->characterCount()) == message);
    int start = -1;
    int end = -1;
    // The offset 5 is just a place within the text. The run of equal attributes around it is
    // returned in start and end, and must span the whole message.
    CHECK(text->attributes(5, &start, &end) == "language:en;");
    CHECK(start == 0);
    CHECK(end == message.size());
}

TEST_CASE_FIXTURE(MainWindowFixture, "The windows carry the program's icon, each size as drawn")
{
    const QIcon icon = WidgetOf(form.get())->windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        CAPTURE(size);
        // Without this size of its own, the icon would hand out another one scaled, so the size is
        // required before the pixels are compared.
        REQUIRE(sizes.contains(QSize(size, size)));
        // QImage's comparison also takes in the format, so both sides are converted to the same
        // one.
        const QImage drawn =
            QImage(QString(HOUSES_ICON_DIR "/houses-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
        CHECK(icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32) == drawn);
    }
}

TEST_CASE_FIXTURE(MainWindowFixture, "Tab moves through Button1, Edit1, Edit2 and Button2")
{
    QWidget *window = WidgetOf(form.get());
    form->Show();
    window->activateWindow();
    // Qt gives a widget the focus only in the active window, and activation comes from the window
    // system later, so it is waited for.
    REQUIRE(RunEventLoopUntil([&] { return window->isActiveWindow(); }, 5000));
    WidgetOf(form->Button1)->setFocus();
    REQUIRE(RunEventLoopUntil([&] { return QApplication::focusWidget() == WidgetOf(form->Button1); }, 5000));

    // The list starts after Button1, which has the focus, and ends with it, so the step from
    // Button2 back to the start is checked too.
    const TControl *const expected[] = {form->Edit1, form->Edit2, form->Button2, form->Button1};
    for (const TControl *next : expected) {
        CAPTURE(next->Name);
        PressTab(QApplication::focusWidget());
        CHECK(QApplication::focusWidget() == WidgetOf(next));
    }
}

TEST_CASE_FIXTURE(MainWindowFixture, "The drawing area shows nothing until its bitmap exists")
{
    const QImage shot = WidgetOf(form.get())->grab().toImage();
    // The drawing area starts at (40, 24), so (5, 5) lies outside it and shows the window's own
    // colour.
    const QRgb background = shot.pixel(5, 5);
    CHECK(shot.pixel(40 + 300, 24 + 300) == background);
    CHECK(shot.pixel(40, 24) == background);
}

TEST_CASE_FIXTURE(MainWindowFixture, "The drawing area shows its bitmap unscaled")
{
    // The area covers columns 40 to 639 and rows 24 to 623 of the window. The white half is 300
    // rows high, so it ends at row 24 + 299 = 323; row 324 shows the bitmap's untouched black.
    // Columns 39 and 640 lie just outside.
    form->Image1->Canvas()->Brush.Color = clWhite;
    form->Image1->Canvas()->FillRect(Rect(0, 0, 600, 300));
    const QImage shot = WidgetOf(form.get())->grab().toImage();
    CHECK(shot.pixel(40, 24) == qRgb(255, 255, 255));
    CHECK(shot.pixel(639, 323) == qRgb(255, 255, 255));
    CHECK(shot.pixel(639, 324) == qRgb(0, 0, 0));
    CHECK(shot.pixel(40, 623) == qRgb(0, 0, 0));
    CHECK(shot.pixel(39, 24) != qRgb(255, 255, 255));
    CHECK(shot.pixel(640, 24) != qRgb(255, 255, 255));
}

namespace {

// The regions of the paints a widget gets.
class PaintRecorder : public QObject {
public:
    std::vector<QRegion> painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back(static_cast<QPaintEvent *>(event)->region());
        // False passes the event on, so the widget still paints while it is recorded.
        return false;
    }
};

} // namespace

// Qt is told once, when the handler returns, of the rectangle around all it drew: not of each
// shape, which Qt would keep as a region of many rectangles and repaint each.
TEST_CASE_FIXTURE(MainWindowFixture, "What one handler draws is repainted together, as one rectangle")
{
    QWidget *area = WidgetOf(form->Image1);
    TCanvas &canvas = *form->Image1->Canvas();
    form->Show();
    QWidget *window = WidgetOf(form.get());
    REQUIRE(RunEventLoopUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 5000));
    // Lets the paints of the first showing pass before the recorder is installed, or they would be
    // counted too.
    RunEventLoopFor(20);
    PaintRecorder recorder;
    area->installEventFilter(&recorder);
    // The drawing goes through a TNotifyEvent, as it is the handler's return that is tested here.
    TNotifyEvent handler;
    handler = [&](TObject *) {
        canvas.Brush.Color = clWhite;
        canvas.FillRect(Rect(10, 10, 20, 20));
        canvas.FillRect(Rect(500, 400, 510, 420));
    };
    handler(nullptr);
    REQUIRE(RunEventLoopUntil([&] { return !recorder.painted.empty(); }, 5000));
    // Gives a second paint time to arrive, so that the count of one means something.
    RunEventLoopFor(20);
    // grab makes the widget paint again, so the recorder has to be removed first.
    area->removeEventFilter(&recorder);
    REQUIRE(recorder.painted.size() == 1);
    // Rect takes edges, QRegion a width and a height: from (10, 10) to (510, 420) is 500 by 410.
    // The right and bottom edges are exclusive, so the last pixel drawn is (509, 419).
    CHECK(recorder.painted.front() == QRegion(10, 10, 500, 410));
    const QImage shot = area->grab().toImage();
    CHECK(shot.pixel(10, 10) == qRgb(255, 255, 255));
    CHECK(shot.pixel(509, 419) == qRgb(255, 255, 255));
}
