#include "toolkit/form.h"

#include "dom.h"
#include "imports.h"
#include "native.h"
#include "toolkit/backend.h"

#include <span>
#include <utility>
#include <vector>

namespace {

// A line of dark red text that a screen reader reads out when it changes; a long message is
// cut short, and the whole of it is in the tooltip. The program's messages are English.
// See-through while empty, but there: a live region is read out only when it is in the
// accessibility tree before its text changes (Firefox leaves out one that is hidden).
dom::Ref CreateNotice(const dom::Ref &window)
{
    dom::Ref notice = dom::Create("div", &window);
    dom::SetAttribute(notice, "role", "status");
    dom::SetAttribute(notice, "lang", "en");
    dom::SetStyle(notice, "color", "#a00000");
    dom::SetStyle(notice, "font", "13px sans-serif");
    dom::SetStyle(notice, "white-space", "nowrap");
    dom::SetStyle(notice, "overflow", "hidden");
    dom::SetStyle(notice, "text-overflow", "ellipsis");
    dom::SetStyle(notice, "opacity", "0");
    return notice;
}

// A dialog's face and text, as a desktop window has them.
constexpr const char *windowColour = "#f0f0f0";
constexpr const char *textColour = "#000000";

// The elements in the order a screen reader reads them: the controls in Tab's order, each after
// the label that names it, then the notice.
std::vector<const dom::Ref *> ReadingOrder(std::span<TControl *const> controls, const dom::Ref &notice)
{
    std::vector<const dom::Ref *> elements;
    for (const TControl *control : controls) {
        if (const NativeControl *label = control->Native()->label)
            elements.push_back(&label->element);
        elements.push_back(&control->Native()->element);
    }
    elements.push_back(&notice);
    return elements;
}

// Whether the window's last elements are these, in this order.
bool AreLastChildren(const dom::Ref &window, const std::vector<const dom::Ref *> &elements)
{
    std::vector<int> numbers;
    for (const dom::Ref *element : elements)
        numbers.push_back(element->Number());
    return houses_dom_are_last_children(window.Number(), numbers.data(), static_cast<int>(numbers.size()));
}

void ShowTitle(const NativeControl &window)
{
    dom::SetTitle(window.caption);
}

} // namespace

// A window is a box at the page's top-left, hidden until shown; what falls outside its client
// area is cut off.
NativeControl *CreateFormWindow()
{
    dom::Ref window = dom::Create("div", &dom::PageBox());
    dom::SetStyle(window, "left", "0");
    dom::SetStyle(window, "top", "0");
    dom::SetStyle(window, "visibility", "hidden");
    dom::SetStyle(window, "overflow", "hidden");
    // The page's own colours, not each engine's idea of a dialog's (they differ between engines).
    dom::SetStyle(window, "background-color", windowColour);
    dom::SetStyle(window, "color", textColour);
    auto *native = new NativeControl(std::move(window));
    native->notice = CreateNotice(native->element);
    return native;
}

std::string TForm::Caption() const
{
    return Native()->caption;
}

// The page's title is the caption of the window it shows.
void TForm::SetCaption(const std::string &caption)
{
    Native()->caption = caption;
    if (Native()->shown)
        ShowTitle(*Native());
}

void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight)
{
    NativeControl &window = *Native();
    window.left = left;
    window.top = top;
    window.width = clientWidth;
    window.height = clientHeight;
    dom::SetStyle(window.element, "width", dom::Pixels(clientWidth));
    dom::SetStyle(window.element, "height", dom::Pixels(clientHeight));
}

void TForm::Show()
{
    NativeControl &window = *Native();
    window.shown = true;
    dom::SetStyle(window.element, "visibility", "visible");
    ShowTitle(window);
}

void TForm::Close()
{
    Native()->shown = false;
    dom::SetStyle(Native()->element, "visibility", "hidden");
}

// Tab follows the document's order among controls of the same tab index: the controls go to
// the window's end in this order, which is also the order a screen reader reads them in, each
// label with its control, and the notice after them. Where the page has them so already, they
// stay: an element moved loses its focus.
void TForm::SetTabOrder(std::span<TControl *const> controls)
{
    const std::vector<const dom::Ref *> order = ReadingOrder(controls, Native()->notice);
    if (!AreLastChildren(Native()->element, order))
        for (const dom::Ref *element : order)
            dom::AppendChild(Native()->element, *element);
    if (!controls.empty())
        houses_cycle_tab(Native()->element.Number(), controls.front()->Native()->element.Number(),
                         controls.back()->Native()->element.Number());
}

void TForm::SetNoticeBounds(int left, int top, int width, int height)
{
    dom::Place(Native()->notice, left, top, width, height);
}

// Asked only when the message changes (form.cpp): a screen reader reads each writing out.
void TForm::ShowNotice(const std::string &text)
{
    NativeControl &window = *Native();
    dom::SetStyle(window.notice, "opacity", "1");
    dom::SetProperty(window.notice, "textContent", text.c_str());
    dom::SetAttribute(window.notice, "title", text.c_str());
}

void TForm::HideNotice()
{
    NativeControl &window = *Native();
    dom::SetProperty(window.notice, "textContent", "");
    dom::RemoveAttribute(window.notice, "title");
    // Emptied alone, the line stayed on screen in WebKitGTK where fontconfig has no DejaVu (its
    // last text painted on until something else covered it); a box whose opacity changes is
    // repainted whole, and stays in the accessibility tree as a hidden one would not.
    dom::SetStyle(window.notice, "opacity", "0");
}
