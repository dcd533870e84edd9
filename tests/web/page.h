#pragma once

// What the web tests read from the page: the elements behind the controls, their computed style
// and their boxes as laid out.

#include "toolkit/controls.h"
#include "toolkit/types.h"
#include "toolkit/web/native.h"

#include <emscripten/val.h>

#include <cmath>
#include <string>

// In objects.js.
extern "C" emscripten::EM_VAL houses_test_object(int number);

inline emscripten::val ObjectOf(const dom::Ref &object)
{
    return emscripten::val::take_ownership(houses_test_object(object.Number()));
}

inline emscripten::val ElementOf(const TControl *control)
{
    return ObjectOf(control->Native()->element);
}

inline std::string Property(const emscripten::val &element, const char *name)
{
    return element[name].as<std::string>();
}

// A property of the element's style as the page computes it.
inline std::string Computed(const emscripten::val &element, const char *property)
{
    return emscripten::val::global("getComputedStyle")(element).call<std::string>("getPropertyValue",
                                                                                  std::string(property));
}

// Where the element stands as laid out, relative to the element it is placed in.
inline TRect LaidOut(const emscripten::val &element)
{
    const int left = element["offsetLeft"].as<int>();
    const int top = element["offsetTop"].as<int>();
    return Rect(left, top, left + element["offsetWidth"].as<int>(), top + element["offsetHeight"].as<int>());
}

// Where the element stands on the page, rounded to whole pixels.
inline TRect OnPage(const emscripten::val &element)
{
    const emscripten::val box = element.call<emscripten::val>("getBoundingClientRect");
    const auto at = [&](const char *name) { return static_cast<int>(std::lround(box[name].as<double>())); };
    return Rect(at("left"), at("top"), at("right"), at("bottom"));
}
