#pragma once

// What a window manager does for the user, done by the test where no window manager runs.

// Asks an X window to close, as a window manager does when its close button is pressed.
void AskToClose(const char *display, unsigned long window);
