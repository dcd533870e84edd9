#pragma once

// The page's objects as the backend holds them, and the DOM calls its parts share. Each call is one
// call into the page's JavaScript (dom.js), with an object as its number in dom.js's table and a
// text as a pointer to its UTF-8: no conversions on the way, and none of the runtime a general
// binding needs to start. Those marked noexcept throw nothing, so that a call to them is made
// straight rather than out through JavaScript and back for the exception model; Property (which
// allocates) and Call (which may run the program's handlers) may throw.

#include <string>
#include <utility>

namespace dom {

// An object of the page that the program holds (an element, a canvas's drawing context), while
// this lives; none when its number is 0.
class Ref {
public:
    Ref() noexcept = default;
    explicit Ref(int number) noexcept : number_(number) {}
    Ref(Ref &&other) noexcept : number_(std::exchange(other.number_, 0)) {}
    Ref &operator=(Ref &&other) noexcept
    {
        std::swap(number_, other.number_);
        return *this;
    }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    ~Ref();

    int Number() const noexcept { return number_; }
    explicit operator bool() const noexcept { return number_ != 0; }

private:
    int number_ = 0;
};

// The page's box that the windows go into, at the page's top-left; made on first use, and held as
// long as the page.
const Ref &PageBox() noexcept;

// A new element of this tag with an id of its own, positioned absolutely inside parent, or
// hidden in the page's box where there is none (a control with no window). Where the page was
// written with an element of that id and tag (the window shown before the program runs), that
// element is taken over as it stands.
Ref Create(const char *tag, const Ref *parent) noexcept;

void SetStyle(const Ref &element, const char *property, const char *value) noexcept;
void SetStyle(const Ref &element, const char *property, const std::string &value) noexcept;

// Left, top, width and height in CSS pixels.
void Place(const Ref &element, int left, int top, int width, int height) noexcept;

// A property that takes a text (textContent, value), and one that holds one; an attribute set and
// removed.
void SetProperty(const Ref &object, const char *name, const char *text) noexcept;
std::string Property(const Ref &object, const char *name);
void SetAttribute(const Ref &element, const char *name, const char *value) noexcept;
void RemoveAttribute(const Ref &element, const char *name) noexcept;

// A method called without arguments (click, remove). It may throw: a click runs the program's
// handlers before it returns.
void Call(const Ref &object, const char *method);

// The element taken out of the page; it runs none of the program's code.
void Remove(const Ref &element) noexcept;

void AppendChild(const Ref &parent, const Ref &child) noexcept;

struct Size {
    int width;
    int height;
};

// The element's size as the page lays it out, rounded up to whole pixels.
Size LaidOutSize(const Ref &element) noexcept;

std::string Pixels(int value);

// The page's title, which the browser shows for it.
void SetTitle(const std::string &title) noexcept;

// A line in the browser's console, as an error.
void ConsoleError(const std::string &line) noexcept;

} // namespace dom
