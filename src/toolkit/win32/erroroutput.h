#pragma once

// Where the Windows program's error lines go beyond WriteErrorLine: a failure at start-up, which
// ends the program before its window shows, must reach a user who started it by double-click.

#include <string>

// Reports a start-up failure's line: to the error output and the debugger's, and where the program
// has no error output (no console to borrow, no redirected standard error) through the display.
void ReportStartupFailure(const std::string &line);

// How a start-up failure is shown where there is no error output: a message box with the
// program's name as its caption. Tests replace it (no message boxes in tests); nullptr restores
// the message box. Returns the previous one.
using StartupFailureDisplay = void (*)(const std::string &line);
StartupFailureDisplay SetStartupFailureDisplay(StartupFailureDisplay display);
