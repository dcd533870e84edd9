#include "events.h"

#include <emscripten/bind.h>

#include <map>

using emscripten::val;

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

// A copy runs: the handler may remove its own listener (a click that closes its window).
void Dispatch(int id)
{
    const auto found = Handlers().find(id);
    if (found == Handlers().end())
        return;
    NoteDelivery();
    const std::function<void()> handler = found->second;
    handler();
}

} // namespace

EMSCRIPTEN_BINDINGS(houses_events)
{
    emscripten::function("housesDispatch", &Dispatch);
}

DomListener::DomListener(val target, const char *type, std::function<void()> handler)
    : target_(std::move(target)), type_(type), id_(NewId()), function_(val::module_property("housesListener")(id_))
{
    Handlers()[id_] = std::move(handler);
    target_.call<void>("addEventListener", val(type_), function_);
}

DomListener::~DomListener()
{
    target_.call<void>("removeEventListener", val(type_), function_);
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
