#include "xresources.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

// As xrdb does: the RESOURCE_MANAGER property of the first screen's root window.
bool SetXftDpi(const char *display, int dpi)
{
    Display *connection = XOpenDisplay(display);
    if (!connection)
        return false;
    const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
    XChangeProperty(connection, RootWindow(connection, 0), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(resources.data()), int(resources.size()));
    XSync(connection, False);
    XCloseDisplay(connection);
    return true;
}
