#pragma once

// The page's events as they reach the program: a listener calls a C++ function.

#include "dom.h"

#include <functional>

// Listens to one event of one element while it exists.
class DomListener {
public:
    DomListener(const dom::Ref &target, const char *type, std::function<void()> handler);
    ~DomListener();
    DomListener(const DomListener &) = delete;
    DomListener &operator=(const DomListener &) = delete;

private:
    int id_;
};

// Counts what the page has delivered to the program, events and ticks: a wait for the next
// delivery watches it.
void NoteDelivery();
unsigned long Deliveries();
