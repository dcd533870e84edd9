#include "dom.h"

using emscripten::val;

namespace dom {

namespace {

constexpr const char *pageBoxId = "houses";

std::string NewId()
{
    static int count = 0;
    return "houses-" + std::to_string(++count);
}

} // namespace

val Document()
{
    return val::global("document");
}

val PageBox()
{
    val box = Document().call<val>("getElementById", val(pageBoxId));
    if (!box.isNull())
        return box;
    box = Document().call<val>("createElement", val("div"));
    box.set("id", val(pageBoxId));
    SetStyle(box, "position", "absolute");
    SetStyle(box, "left", "0");
    SetStyle(box, "top", "0");
    Document()["body"].call<void>("appendChild", box);
    return box;
}

// The page may carry the program's window already, written in from its stored layout so that it
// shows before the program runs: an element of the page with the id and kind this one gets is
// taken over where it stands, with what a user has typed into it, and keeps its focus.
val Create(const char *tag, const val &parent)
{
    const std::string id = NewId();
    val element = Document().call<val>("getElementById", val(id));
    const bool written = !element.isNull() && element["localName"].as<std::string>() == tag;
    if (!written) {
        if (!element.isNull())
            element.call<void>("remove");
        element = Document().call<val>("createElement", val(tag));
        element.set("id", val(id));
    }
    SetStyle(element, "position", "absolute");
    SetStyle(element, "margin", "0");
    SetStyle(element, "box-sizing", "border-box");
    if (parent.isUndefined())
        SetStyle(element, "visibility", "hidden");
    if (!written)
        (parent.isUndefined() ? PageBox() : parent).call<void>("appendChild", element);
    return element;
}

void SetStyle(const val &element, const char *property, const std::string &value)
{
    element["style"].call<void>("setProperty", val(property), val(value));
}

void Place(const val &element, int left, int top, int width, int height)
{
    SetStyle(element, "left", Pixels(left));
    SetStyle(element, "top", Pixels(top));
    SetStyle(element, "width", Pixels(width));
    SetStyle(element, "height", Pixels(height));
}

std::string Pixels(int value)
{
    return std::to_string(value) + "px";
}

} // namespace dom
