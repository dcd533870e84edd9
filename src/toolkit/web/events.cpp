#include "events.h"

#include "imports.h"

#include <emscripten.h>

#include <map>

namespace {

// Never freed: a window that goes as the program ends, after the statics, still removes its
// listeners from it.
std::map<int, std::function<void()>> &Handlers()
{
    static auto *handlers = new std::map<int, std::function<void()>>;
    return *handlers;
}

unsigned long deliveries = 0;

int NewId()
{
    static int lastId = 0;
    return ++lastId;
}

} // namespace

// What a listener calls (events.js), with its number. A copy runs: the handler may remove its own
// listener (a click that closes its window).
extern "C" EMSCRIPTEN_KEEPALIVE void housesDispatch(int id)
{
    const auto found = Handlers().find(id);
    if (found == Handlers().end())
        return;
    NoteDelivery();
    const std::function<void()> handler = found->second;
    handler();
}

DomListener::DomListener(const dom::Ref &target, const char *type, std::function<void()> handler) : id_(NewId())
{
    Handlers()[id_] = std::move(handler);
    houses_listen(target.Number(), type, id_);
}

DomListener::~DomListener()
{
    houses_stop_listening(id_);
    Handlers().erase(id_);
}

void NoteDelivery()
{
    ++deliveries;
}

unsigned long Deliveries()
{
    return deliveries;
}
