#include "engines.h"

#include "bidi.h"
#include "ports.h"
#include "webdriver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

namespace {

const QSize pageSize(1280, 800);

// The flags keep a headless Chromium from reaching out to the network (which this machine's
// closed network refuses, many times over) and give it a profile of its own. Without the resolver
// rule it still looks up its default search engine's address, to connect to it ahead.
std::unique_ptr<BrowserDriver> StartChromium(const QDir &folder)
{
    const int port = FreePort();
    const QJsonArray arguments{"--headless=new",
                               "--no-sandbox",
                               "--disable-gpu",
                               "--disable-dev-shm-usage",
                               "--disable-background-networking",
                               "--disable-component-update",
                               "--disable-sync",
                               "--disable-quic",
                               "--no-first-run",
                               "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                               "--window-size=1280,800",
                               "--force-device-scale-factor=1",
                               "--user-data-dir=" + folder.filePath("profile")};
    const QJsonObject options{{"binary", "/usr/bin/chromium"}, {"args", arguments}};
    const DriverProgram driver{"chromedriver", {QString("--port=%1").arg(port)}, folder.filePath("chromedriver.log")};
    return std::make_unique<WebDriver>(driver, port,
                                       QJsonObject{{"browserName", "chrome"}, {"goog:chromeOptions", options}});
}

// WebKitGTK's MiniBrowser, a GTK window on the X display: the window is made large enough that
// the page below its toolbar holds the program's window whole.
std::unique_ptr<BrowserDriver> StartWebKit(const QDir &folder, const QString &display)
{
    const int port = FreePort();
    DriverProgram driver{"WebKitWebDriver", {QString("--port=%1").arg(port)}, folder.filePath("webkitwebdriver.log")};
    driver.environment.insert("DISPLAY", display);
    const QJsonObject options{{"binary", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"},
                              {"args", QJsonArray{"--automation"}}};
    auto webkit = std::make_unique<WebDriver>(
        driver, port, QJsonObject{{"browserName", "MiniBrowser"}, {"webkitgtk:browserOptions", options}});
    if (webkit->Ready())
        webkit->SetWindowSize(pageSize);
    return webkit;
}

// Preferences that keep Firefox off the network: no updates, add-on or blocklist checks, remote
// settings, studies, telemetry, captive portal or connectivity probes, Safe Browsing lists or
// push service; and an empty first page. The remote agent sets more of its own once it starts.
const char *const firefoxPreferences = R"(user_pref("app.update.disabledForTesting", true);
user_pref("app.normandy.enabled", false);
user_pref("app.shield.optoutstudies.enabled", false);
user_pref("messaging-system.rsexperimentloader.enabled", false);
user_pref("services.settings.server", "data:,#remote-settings-dummy/v1");
user_pref("media.gmp-manager.updateEnabled", false);
user_pref("extensions.update.enabled", false);
user_pref("extensions.getAddons.cache.enabled", false);
user_pref("extensions.blocklist.enabled", false);
user_pref("browser.search.update", false);
user_pref("browser.region.update.enabled", false);
user_pref("browser.region.network.url", "");
user_pref("network.connectivity-service.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.dns.disablePrefetch", true);
user_pref("network.predictor.enabled", false);
user_pref("dom.push.connection.enabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("browser.safebrowsing.downloads.enabled", false);
user_pref("browser.safebrowsing.blockedURIs.enabled", false);
user_pref("browser.safebrowsing.update.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("toolkit.telemetry.enabled", false);
user_pref("toolkit.telemetry.server", "");
user_pref("browser.backup.enabled", false);
user_pref("browser.newtabpage.enabled", false);
user_pref("browser.startup.page", 0);
user_pref("browser.startup.homepage", "about:blank");
user_pref("browser.shell.checkDefaultBrowser", false);
)";

// Headless Firefox ESR with a profile of its own, driven through its remote agent: no
// geckodriver. A release build reads services.settings.server only with
// MOZ_REMOTE_SETTINGS_DEVTOOLS set; without it Firefox asks Mozilla's servers for its settings.
// A crash ends it without the crash reporter's window.
std::unique_ptr<BrowserDriver> StartFirefox(const QDir &folder)
{
    const QString profile = folder.filePath("profile");
    QDir().mkpath(profile);
    QFile preferences(QDir(profile).filePath("user.js"));
    if (!preferences.open(QIODevice::WriteOnly) || preferences.write(firefoxPreferences) < 0)
        return nullptr;
    preferences.close();
    const int port = FreePort();
    DriverProgram browser{
        "firefox-esr",
        {"--headless", QString("--remote-debugging-port=%1").arg(port), "--profile", profile, "--no-remote"},
        folder.filePath("firefox.log")};
    browser.environment.insert("MOZ_REMOTE_SETTINGS_DEVTOOLS", "1");
    browser.environment.insert("MOZ_CRASHREPORTER_DISABLE", "1");
    auto firefox = std::make_unique<BiDiDriver>(browser, port);
    if (firefox->Ready())
        firefox->SetViewport(pageSize);
    return firefox;
}

} // namespace

std::optional<Engine> EngineNamed(const QString &name)
{
    for (Engine engine : {Engine::Chromium, Engine::Firefox, Engine::WebKit})
        if (NameOf(engine) == name)
            return engine;
    return std::nullopt;
}

QString NameOf(Engine engine)
{
    switch (engine) {
    case Engine::Chromium:
        return "chromium";
    case Engine::Firefox:
        return "firefox";
    case Engine::WebKit:
        return "webkit";
    }
    return {};
}

std::unique_ptr<BrowserDriver> StartBrowser(Engine engine, const QString &folder, const QString &display)
{
    switch (engine) {
    case Engine::Chromium:
        return StartChromium(QDir(folder));
    case Engine::Firefox:
        return StartFirefox(QDir(folder));
    case Engine::WebKit:
        return StartWebKit(QDir(folder), display);
    }
    return nullptr;
}
