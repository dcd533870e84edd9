#include "dom.h"

using emscripten::val;
using emscripten::EM_VAL;

// In dom.js. They throw nothing: a call to them is made straight, where a call that may throw goes
// out through JavaScript and back to land an exception.
extern "C" {
EM_VAL houses_dom_page_box() noexcept;
EM_VAL houses_dom_create(const char *tag, EM_VAL parent, int number) noexcept;
void houses_dom_set_style(EM_VAL element, const char *property, const char *value) noexcept;
void houses_dom_place(EM_VAL element, int left, int top, int width, int height) noexcept;
void houses_dom_set_property(EM_VAL element, const char *name, const char *text) noexcept;
void houses_dom_set_attribute(EM_VAL element, const char *name, const char *value) noexcept;
void houses_dom_fit_content(EM_VAL element, dom::Size *size) noexcept;
}

namespace dom {

val Document()
{
    return val::global("document");
}

val PageBox() noexcept
{
    return val::take_ownership(houses_dom_page_box());
}

val Create(const char *tag, const val &parent) noexcept
{
    static int count = 0;
    return val::take_ownership(houses_dom_create(tag, parent.isUndefined() ? nullptr : parent.as_handle(), ++count));
}

void SetStyle(const val &element, const char *property, const char *value) noexcept
{
    houses_dom_set_style(element.as_handle(), property, value);
}

void SetStyle(const val &element, const char *property, const std::string &value) noexcept
{
    SetStyle(element, property, value.c_str());
}

void Place(const val &element, int left, int top, int width, int height) noexcept
{
    houses_dom_place(element.as_handle(), left, top, width, height);
}

void SetProperty(const val &element, const char *name, const char *text) noexcept
{
    houses_dom_set_property(element.as_handle(), name, text);
}

void SetAttribute(const val &element, const char *name, const char *value) noexcept
{
    houses_dom_set_attribute(element.as_handle(), name, value);
}

Size FitContent(const val &element) noexcept
{
    Size size{};
    houses_dom_fit_content(element.as_handle(), &size);
    return size;
}

std::string Pixels(int value)
{
    return std::to_string(value) + "px";
}

} // namespace dom
