/*
 * Carries the backend's DOM calls over to the page's JavaScript: each function passes on the
 * number its Ref holds and a plain pointer to any text, and keeps no state but the page's box and
 * a count of created elements. Create hands out the Refs that the other calls take. Results come
 * back as a number, as a text to be freed here, or written into a struct.
 */
#include "dom.h"

#include "imports.h"

#include <cstdlib>
#include <memory>
#include <new>

// All of dom.js's functions but houses_dom_call throw nothing: a call to them is made straight,
// where a call that may throw goes out through JavaScript and back to land an exception.

namespace dom {

// A Ref that was moved from holds 0 and so releases nothing; each number is given back once.
Ref::~Ref()
{
    if (number_)
        houses_dom_release(number_);
}

const Ref &PageBox() noexcept
{
    static const Ref box(houses_dom_page_box());
    return box;
}

Ref Create(const char *tag, const Ref *parent) noexcept
{
    // The count goes up on every call, so an element's number depends on the order of creation. An
    // element already written into the page is matched by its id, so a changed order would break
    // the match.
    static int count = 0;
    return Ref(houses_dom_create(tag, parent ? parent->Number() : 0, ++count));
}

void SetStyle(const Ref &element, const char *property, const char *value) noexcept
{
    houses_dom_set_style(element.Number(), property, value);
}

void SetStyle(const Ref &element, const char *property, const std::string &value) noexcept
{
    SetStyle(element, property, value.c_str());
}

void Place(const Ref &element, int left, int top, int width, int height) noexcept
{
    houses_dom_place(element.Number(), left, top, width, height);
}

void SetProperty(const Ref &object, const char *name, const char *text) noexcept
{
    houses_dom_set_property(object.Number(), name, text);
}

std::string Property(const Ref &object, const char *name)
{
    // The text arrives in malloc's memory and is owned here, so it is freed even if copying it
    // into the string throws.
    const std::unique_ptr<char, decltype(&std::free)> text(houses_dom_property(object.Number(), name), &std::free);
    if (!text)
        throw std::bad_alloc();
    return text.get();
}

void SetAttribute(const Ref &element, const char *name, const char *value) noexcept
{
    houses_dom_set_attribute(element.Number(), name, value);
}

void RemoveAttribute(const Ref &element, const char *name) noexcept
{
    houses_dom_remove_attribute(element.Number(), name);
}

void Call(const Ref &object, const char *method)
{
    houses_dom_call(object.Number(), method);
}

void Remove(const Ref &element) noexcept
{
    houses_dom_remove(element.Number());
}

void AppendChild(const Ref &parent, const Ref &child) noexcept
{
    houses_dom_append_child(parent.Number(), child.Number());
}

Size LaidOutSize(const Ref &element) noexcept
{
    Size size{};
    houses_dom_laid_out_size(element.Number(), &size);
    return size;
}

std::string Pixels(int value)
{
    return std::to_string(value) + "px";
}

void SetTitle(const std::string &title) noexcept
{
    houses_dom_set_title(title.c_str());
}

void ConsoleError(const std::string &line) noexcept
{
    houses_dom_console_error(line.c_str());
}

} // namespace dom
