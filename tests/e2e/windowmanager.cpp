/*
 * Opens a connection of its own to the named display for each call, to send a window a close
 * request or to read its class. An unreachable display means nothing sent, or an empty string.
 */
#include "windowmanager.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The WM_DELETE_WINDOW message of the window manager protocol (ICCCM).
void AskToClose(const char *display, unsigned long window)
{
    Display *connection = XOpenDisplay(display);
    if (!connection)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(connection, window, False, NoEventMask, &event);
    // Closing also flushes the event still buffered.
    XCloseDisplay(connection);
}

QString WindowClass(const char *display, unsigned long window)
{
    Display *connection = XOpenDisplay(display);
    if (!connection)
        return {};
    QString name;
    XClassHint hint{};
    if (XGetClassHint(connection, window, &hint)) {
        name = QString::fromLatin1(hint.res_class);
        // Xlib allocated both names, so both are freed, the unused one too.
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XCloseDisplay(connection);
    return name;
}
