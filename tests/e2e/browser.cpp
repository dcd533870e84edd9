/*
 * Serves a web folder and drives a browser on it, so that a test can treat the page as a program's
 * window. Browser holds the server, the driver and, for WebKit, an X display; BrowserWindow turns
 * clicks, keys and grabs into calls to that driver. WaitForWindow() has to succeed before places
 * mean anything, as it finds origin_, which Click() and FrameGeometry() build on. Console errors
 * are gathered in the page by consoleCapture and fetched by Errors().
 */
#include "browser.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QThread>

namespace {

// Each console.error line, kept by the page for the test to read; set before the page's own
// scripts run, at every page load, where the browser's protocol has a way.
const QString consoleCapture = R"(
    if (!window.consoleErrors) {
        window.consoleErrors = [];
        const writeError = console.error.bind(console);
        console.error = (...parts) => { window.consoleErrors.push(parts.join(' ')); writeError(...parts); };
    }
)";

// The keys by their X names, as WebDriver codes them.
QString KeyCode(const QString &name)
{
    static const QHash<QString, QString> codes{
        {"Tab", QString(QChar(0xE004))},       {"space", " "},
        {"End", QString(QChar(0xE010))},       {"Home", QString(QChar(0xE011))},
        {"BackSpace", QString(QChar(0xE003))}, {"Return", QString(QChar(0xE007))},
        {"shift", QString(QChar(0xE008))},     {"ctrl", QString(QChar(0xE009))},
        {"alt", QString(QChar(0xE00A))},       {"F4", QString(QChar(0xE034))},
    };
    // A name without an entry stands for itself, so a plain letter needs none.
    return codes.value(name, name);
}

// Presses in the given order and releases in reverse, so a modifier is held around the key:
// shift+Tab gives shift down, Tab down, Tab up, shift up. No key is left pressed for the next
// sequence.
QJsonObject KeySequence(const QStringList &codes)
{
    QJsonArray actions;
    for (const QString &code : codes)
        actions.append(QJsonObject{{"type", "keyDown"}, {"value", code}});
    for (auto it = codes.crbegin(); it != codes.crend(); ++it)
        actions.append(QJsonObject{{"type", "keyUp"}, {"value", *it}});
    return {{"type", "key"}, {"id", "keyboard"}, {"actions", actions}};
}

} // namespace

Browser::Browser(const QString &webFolder, Engine engine) : engine_(engine), server_(webFolder)
{
    serving_ = server_.Start();
    if (engine == Engine::WebKit) {
        display_ = std::make_unique<XServer>();
        // Without a display driver_ stays null, so Ready() is false and Problem() names Xvfb.
        if (!display_->Running())
            return;
    }
    Start();
}

void Browser::Start()
{
    // The old driver goes before the assignment below deletes the folder its browser was given.
    driver_.reset();
    files_ = std::make_unique<QTemporaryDir>();
    driver_ = StartBrowser(engine_, files_->path(), display_ ? display_->Display() : QString());
    if (driver_ && driver_->Ready())
        errorsFromStart_ = driver_->RunBeforePageScripts(consoleCapture);
}

bool Browser::Ready() const
{
    return serving_ && driver_ && driver_->Ready();
}

QString Browser::Problem() const
{
    // Causes are tried in the order of the start, so the earliest failure is the one named.
    if (!serving_)
        return "the web folder could not be served";
    if (display_ && !display_->Running())
        return "Xvfb did not start";
    return driver_ ? driver_->Problem() : "the browser's profile could not be written";
}

BrowserWindow::BrowserWindow(Browser &browser) : ProgramWindow(clientSize), browser_(browser)
{
    Reopen();
}

// A fresh page load also empties the list of console errors. origin_ keeps its old value until
// WaitForWindow() runs again.
void BrowserWindow::Reopen()
{
    browser_.Driver().Navigate(browser_.Server().Url());
}

bool BrowserWindow::WaitForWindow(int deadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    // The program has made its window once the drawing area's canvas stands in the page.
    const QString shown = R"(
        const canvas = document.querySelector('canvas');
        if (document.readyState !== 'complete' || !canvas) return null;
        const box = canvas.getBoundingClientRect();
        return [box.left, box.top];)";
    // Ready() ends the polling early when the browser is gone. A page not yet drawn answers null,
    // which reads as an array of size 0.
    while (clock.elapsed() < deadlineMs && browser_.Ready()) {
        const QJsonArray place = browser_.Driver().Execute(shown).toArray();
        if (place.size() != 2) {
            QThread::msleep(50);
            continue;
        }
        // Turns the canvas's place into that of the window's corner: with the canvas at (110.4,
        // 60) and a drawing area starting at (100, 40), the origin is (10, 20).
        origin_ = QPoint(qRound(place[0].toDouble()), qRound(place[1].toDouble())) - Screen::drawingArea.topLeft();
        // WebKitWebDriver has no way to run a script before the page's own: there the errors are
        // kept from now on, so a line written while the program started is not seen, while those
        // of its handlers, which run on the clicks and ticks that come later, are.
        if (!browser_.ErrorsFromStart())
            browser_.Driver().Execute(consoleCapture);
        SettleUntil(clock, deadlineMs);
        return true;
    }
    return false;
}

QRect BrowserWindow::FrameGeometry()
{
    return QRect(origin_, clientSize_);
}

bool BrowserWindow::ProcessRunning()
{
    // The page counts as running while both its buttons stand in it; a script that fails reads as
    // 0, hence false.
    return browser_.Driver().Execute("return document.querySelectorAll('button').length;").toInt() == 2;
}

std::optional<int> BrowserWindow::WaitForExit(int)
{
    // A page has no exit code to give, so this returns at once, whatever the deadline.
    return std::nullopt;
}

QString BrowserWindow::Errors() const
{
    // The doubled backslash leaves \n for JavaScript to read; a real line break inside its quotes
    // would be a syntax error.
    return browser_.Driver().Execute("return (window.consoleErrors || []).join('\\n');").toString();
}

void BrowserWindow::Click(QPoint place, int repeat, int delayMs)
{
    const QPoint onPage = origin_ + place;
    QJsonArray actions{
        QJsonObject{{"type", "pointerMove"}, {"x", onPage.x()}, {"y", onPage.y()}, {"origin", "viewport"}}};
    // All clicks go in one sequence, so the browser keeps their timing. The pause follows the last
    // click too: 2 clicks with a delay of 100 ms take at least 200 ms.
    for (int i = 0; i < repeat; ++i) {
        actions.append(QJsonObject{{"type", "pointerDown"}, {"button", 0}});
        actions.append(QJsonObject{{"type", "pointerUp"}, {"button", 0}});
        actions.append(QJsonObject{{"type", "pause"}, {"duration", delayMs}});
    }
    browser_.Driver().Perform({{"type", "pointer"},
                               {"id", "mouse"},
                               {"parameters", QJsonObject{{"pointerType", "mouse"}}},
                               {"actions", actions}});
}

void BrowserWindow::Type(const QString &text)
{
    // Each character is a press and release of its own; a capital is sent as itself, without
    // shift.
    for (const QChar character : text)
        Keys({QString(character)});
}

void BrowserWindow::Key(const QString &key)
{
    QStringList codes;
    // The plus sign only separates names here: "ctrl+a" becomes the code for ctrl, then "a".
    for (const QString &name : key.split('+'))
        codes.append(KeyCode(name));
    Keys(codes);
}

void BrowserWindow::Keys(const QStringList &codes)
{
    browser_.Driver().Perform(KeySequence(codes));
}

void BrowserWindow::RequestClose()
{
    browser_.Driver().Execute("window.close();");
}

QImage BrowserWindow::GrabScreen()
{
    return browser_.Driver().Screenshot();
}

bool BrowserWindow::WorksOffline()
{
    QElapsedTimer clock;
    clock.start();
    // Polled because a page may load before a service worker takes control of it. That control is
    // the sign looked for; the network is not cut.
    while (clock.elapsed() < 10000) {
        if (browser_.Driver()
                .Execute("return !!(navigator.serviceWorker && navigator.serviceWorker.controller);")
                .toBool())
            return true;
        QThread::msleep(100);
    }
    return false;
}
