/*
 * Asks an X window manager how wide a frame it will put around a window. FrameExtentsOfNewWindow
 * borrows Qt's X connection, checks that the window manager lists the request as supported, sends
 * it for a temporary window and polls that window until the answer appears as a property or the
 * deadline passes. The helpers above it each wait for a server reply and turn a failed one into an
 * empty result.
 */
#include "frameextents.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

namespace {

// A window manager answers within a few milliseconds; one that does not is not waited for long.
constexpr auto answerDeadline = std::chrono::milliseconds(250);
constexpr auto pollInterval = std::chrono::microseconds(100);

template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// XCB allocates replies with malloc and leaves them to the caller, hence free rather than delete.
template <class Reply>
ReplyPointer<Reply> Owned(Reply *reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t *connection, std::string_view name)
{
    const auto reply = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit values of that type, up to `length` of them.
ReplyPointer<xcb_get_property_reply_t> Property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                                                xcb_atom_t type, std::uint32_t length)
{
    auto reply = Owned(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, length), nullptr));
    // A property that is not set comes back as a reply with format 0, so a missing one gives null
    // here too.
    return reply && reply->format == 32 ? std::move(reply)
                                        : ReplyPointer<xcb_get_property_reply_t>(nullptr, &std::free);
}

// Whether the running window manager says it answers the request.
bool Answers(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t request)
{
    const auto reply = Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!reply)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == request)
            return true;
    return false;
}

std::optional<TFrameMargins> Extents(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t extents)
{
    const auto reply = Property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    // Four 32-bit values are 16 bytes; a shorter value or one of another type counts as no answer
    // yet.
    if (!reply || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // The property's order is left, right, top, bottom, while the margins take left, top, right,
    // bottom: 1, 2, 30, 4 becomes {1, 30, 2, 4}.
    return TFrameMargins{int(values[0]), int(values[2]), int(values[1]), int(values[3])};
}

} // namespace

// Asked for a window of its own, never shown: the window the program shows is Qt's, made once
// its scale is known.
std::optional<TFrameMargins> FrameExtentsOfNewWindow()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Without support the property would never come, and the loop below would block for the whole
    // deadline.
    if (!screen || !Answers(connection, screen->root, request))
        return std::nullopt;

    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // The request goes to the root window with the substructure masks, since that is where a
    // window manager listens.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);

    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    std::optional<TFrameMargins> frame;
    const auto deadline = std::chrono::steady_clock::now() + answerDeadline;
    // The property is read at least once, and the calling thread sleeps between reads.
    while (!(frame = Extents(connection, window, extents)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(pollInterval);
    xcb_destroy_window(connection, window);
    // No reply is awaited after this, so the destroy request could otherwise linger in XCB's
    // buffer.
    xcb_flush(connection);
    return frame;
}
