#pragma once

// The X server's resource database, which desktops fill from their display settings.

// Sets Xft.dpi, the screen resolution that toolkits scale their windows to; false when the
// display cannot be reached.
bool SetXftDpi(const char *display, int dpi);
