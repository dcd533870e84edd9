/*
 * Copies the root window's pixels over a connection opened and closed within the call, so the
 * returned image depends on nothing of the server's.
 */
#include "screenshot.h"

#include <cstddef>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

QImage GrabRoot(const char *display)
{
    Display *connection = XOpenDisplay(display);
    if (!connection)
        return {};
    const Window root = DefaultRootWindow(connection);
    XWindowAttributes attributes;
    XGetWindowAttributes(connection, root, &attributes);
    XImage *shot = XGetImage(connection, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    // Stays null if the grab fails or the pixels are laid out differently, not only when the
    // display is unreachable.
    QImage picture;
    // The test's servers are 24 bits deep, on this machine: a pixel is 0x00RRGGBB in 32 bits.
    if (shot && shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst && shot->red_mask == 0xFF0000 &&
        shot->green_mask == 0xFF00 && shot->blue_mask == 0xFF) {
        picture = QImage(shot->width, shot->height, QImage::Format_RGB32);
        for (int y = 0; y < shot->height; ++y) {
            // Rows are found by bytes_per_line, since a row may be padded beyond its pixels.
            const auto *from = reinterpret_cast<const quint32 *>(shot->data + std::ptrdiff_t(y) * shot->bytes_per_line);
            // Format_RGB32 expects 0xFF in the top byte.
            auto *to = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < shot->width; ++x)
                to[x] = 0xFF000000 | from[x];
        }
    }
    if (shot)
        XDestroyImage(shot);
    XCloseDisplay(connection);
    return picture;
}
