#pragma once

// What the event loop asks of a form's window.

#include <windows.h>

// Whether the window is a form's: the event loop gives such windows keyboard navigation.
bool IsFormWindow(HWND window);
