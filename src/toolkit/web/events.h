#pragma once

// The page's events as they reach the program: a listener calls a C++ function.

#include <emscripten/val.h>

#include <functional>
#include <string>

// Listens to one event of one element while it exists.
class DomListener {
public:
    DomListener(emscripten::val target, const char *type, std::function<void()> handler);
    ~DomListener();
    DomListener(const DomListener &) = delete;
    DomListener &operator=(const DomListener &) = delete;

private:
    emscripten::val target_;
    std::string type_;
    int id_;
    emscripten::val function_;
};

// Counts what the page has delivered to the program, events and ticks: a wait for the next
// delivery watches it.
void NoteDelivery();
unsigned long Deliveries();
