#pragma once

// The plain DOM calls the backend's parts share.

#include <emscripten/val.h>

#include <string>

namespace dom {

emscripten::val Document();

// The page's box that the windows go into, at the page's top-left; made on first use.
emscripten::val PageBox();

// A new element of this tag with an id of its own, positioned absolutely inside parent, or
// hidden in the page's box when parent is undefined (a control with no window).
emscripten::val Create(const char *tag, const emscripten::val &parent);

void SetStyle(const emscripten::val &element, const char *property, const std::string &value);

// Left, top, width and height in CSS pixels.
void Place(const emscripten::val &element, int left, int top, int width, int height);

std::string Pixels(int value);

} // namespace dom
