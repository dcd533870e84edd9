#pragma once

#include "browserdriver.h"
#include "desktop.h"
#include "engines.h"
#include "staticserver.h"

#include <QTemporaryDir>

#include <memory>

// The web build in a browser engine: its folder served on 127.0.0.1 as a web server would, and
// one browser for the test run (WebKit's in an X server of its own). The page is the program's
// window.
class Browser {
public:
    Browser(const QString &webFolder, Engine engine);

    // Whether the browser has its session; false also once it lost it, as WebKit's driver does
    // when the page's process crashes.
    bool Ready() const;
    QString Problem() const;
    // Starts the browser, in a profile of its own, in place of the one there was.
    void Start();

    Engine Kind() const { return engine_; }
    BrowserDriver &Driver() { return *driver_; }
    StaticServer &Server() { return server_; }
    // Whether the page's console errors are kept from before the program starts, or only from
    // when its window shows.
    bool ErrorsFromStart() const { return errorsFromStart_; }

private:
    Engine engine_;
    StaticServer server_;
    std::unique_ptr<XServer> display_;
    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<BrowserDriver> driver_;
    bool serving_ = false;
    bool errorsFromStart_ = false;
};

// The program's page, opened afresh: a new start of the program. Its client area is the page's
// client box; the browser places it, so there is no screen position of the program's own.
class BrowserWindow : public ProgramWindow {
public:
    explicit BrowserWindow(Browser &browser);

    bool InBrowser() const override { return true; }
    bool WaitForWindow(int deadlineMs = 20000) override;
    QRect FrameGeometry() override;
    bool ProcessRunning() override;
    // A page does not end by itself: nothing.
    std::optional<int> WaitForExit(int deadlineMs) override;
    // The lines written to the browser's console as errors: since the page opened, or in WebKit
    // since the window showed.
    QString Errors() const override;
    void Click(QPoint place, int repeat = 1, int delayMs = 10) override;
    void Type(const QString &text) override;
    void Key(const QString &key) override;
    // Closes the tab.
    void RequestClose() override;
    QImage GrabScreen() override;

    Engine Kind() const { return browser_.Kind(); }
    // Whether a service worker controls the page, so that it opens again without the network.
    bool WorksOffline();
    // Opens the page again, as a reload would.
    void Reopen();

private:
    void Keys(const QStringList &keys);

    Browser &browser_;
};
