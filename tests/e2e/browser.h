#pragma once

#include "desktop.h"
#include "webdriver.h"

#include <memory>

// The web build in a headless Chromium: its folder served on 127.0.0.1 as a web server would,
// and one browser for the test run. The page is the program's window.
class Browser {
public:
    explicit Browser(const QString &webFolder);

    bool Ready() const;
    QString Problem() const;

    WebDriver &Driver() { return driver_; }
    StaticServer &Server() { return server_; }

private:
    StaticServer server_;
    WebDriver driver_;
    bool serving_ = false;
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
    // The lines written to the browser's console as errors.
    QString Errors() const override;
    void Click(QPoint place, int repeat = 1, int delayMs = 10) override;
    void Type(const QString &text) override;
    void Key(const QString &key) override;
    // Closes the tab.
    void RequestClose() override;
    QImage GrabScreen() override;

    // Whether a service worker controls the page, so that it opens again without the network.
    bool WorksOffline();
    // Opens the page again, as a reload would.
    void Reopen();

private:
    void Keys(const QStringList &keys);

    Browser &browser_;
};
