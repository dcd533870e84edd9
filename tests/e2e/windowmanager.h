#pragma once

// What a window manager does for the user, done by the test where no window manager runs, and
// what a desktop reads of a window.

// Asks an X window to close, as a window manager does when its close button is pressed.
void AskToClose(const char *display, unsigned long window);

#include <QString>

// An X window's class, the second of its WM_CLASS names, by which a dock finds its desktop entry
// (the entry's StartupWMClass); empty when it has none.
QString WindowClass(const char *display, unsigned long window);
