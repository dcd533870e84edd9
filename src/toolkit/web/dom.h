#pragma once

// The plain DOM calls the backend's parts share; those the controls make at every start are each
// one call into the page's JavaScript (dom.js), and throw nothing, so that a call to them is made
// straight rather than out through JavaScript and back for the exception model.

#include <emscripten/val.h>

#include <string>

namespace dom {

emscripten::val Document();

// The page's box that the windows go into, at the page's top-left; made on first use.
emscripten::val PageBox() noexcept;

// A new element of this tag with an id of its own, positioned absolutely inside parent, or
// hidden in the page's box when parent is undefined (a control with no window). Where the page
// was written with an element of that id and tag (the window shown before the program runs),
// that element is taken over as it stands.
emscripten::val Create(const char *tag, const emscripten::val &parent) noexcept;

void SetStyle(const emscripten::val &element, const char *property, const char *value) noexcept;
void SetStyle(const emscripten::val &element, const char *property, const std::string &value) noexcept;

// Left, top, width and height in CSS pixels.
void Place(const emscripten::val &element, int left, int top, int width, int height) noexcept;

// A property that takes a text (textContent, value), and an attribute.
void SetProperty(const emscripten::val &element, const char *name, const char *text) noexcept;
void SetAttribute(const emscripten::val &element, const char *name, const char *value) noexcept;

struct Size {
    int width;
    int height;
};

// The size the element takes at its content's own size, rounded up to whole pixels; it is left
// at that size.
Size FitContent(const emscripten::val &element) noexcept;

std::string Pixels(int value);

} // namespace dom
