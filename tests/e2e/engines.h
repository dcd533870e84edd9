#pragma once

#include "browserdriver.h"

#include <QString>

#include <memory>
#include <optional>

// The three browser engines the web build is tested in, each through the driver it comes with.
enum class Engine { Chromium, Firefox, WebKit };

std::optional<Engine> EngineNamed(const QString &name);
QString NameOf(Engine engine);

// The engine's browser with one session, its profile and logs in the folder; a page of at least
// 1280 x 800 at a scale of 1. WebKit's browser draws on the X display.
std::unique_ptr<BrowserDriver> StartBrowser(Engine engine, const QString &folder, const QString &display);
