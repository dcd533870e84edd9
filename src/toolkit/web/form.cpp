#include "toolkit/form.h"

#include "dom.h"
#include "native.h"
#include "toolkit/backend.h"

#include <span>
#include <utility>
#include <vector>

// In dom.js and events.js.
extern "C" {
bool houses_dom_are_last_children(int parent, const int *children, int count) noexcept;
void houses_cycle_tab(int window, int first, int last) noexcept;
}

namespace {

// A line of dark red text that a screen reader reads out when it changes; a long message is
// cut short, and the whole of it is in the tooltip. Hidden while empty.
dom::Ref CreateNotice(const dom::Ref &window)
{
    dom::Ref notice = dom::Create("div", &window);
    dom::SetAttribute(notice, "role", "status");
    dom::SetStyle(notice, "color", "#a00000");
    dom::SetStyle(notice, "font", "13px sans-serif");
    dom::SetStyle(notice, "white-space", "nowrap");
    dom::SetStyle(notice, "overflow", "hidden");
    dom::SetStyle(notice, "text-overflow", "ellipsis");
    dom::SetStyle(notice, "visibility", "hidden");
    return notice;
}

// A dialog's face and text, as a desktop window has them.
constexpr const char *windowColour = "#f0f0f0";
constexpr const char *textColour = "#000000";

// Whether the window's last elements are the controls', in their order.
bool AreLastChildren(const dom::Ref &window, std::span<TControl *const> controls)
{
    std::vector<int> elements;
    for (const TControl *control : controls)
        elements.push_back(control->Native()->element.Number());
    return houses_dom_are_last_children(window.Number(), elements.data(), static_cast<int>(elements.size()));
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
// the window's end in this order, which is also the order a screen reader reads them in. Where
// the page has them so already, they stay: an element moved loses its focus.
void TForm::SetTabOrder(std::span<TControl *const> controls)
{
    if (!AreLastChildren(Native()->element, controls))
        for (const TControl *control : controls)
            dom::AppendChild(Native()->element, control->Native()->element);
    if (!controls.empty())
        houses_cycle_tab(Native()->element.Number(), controls.front()->Native()->element.Number(),
                         controls.back()->Native()->element.Number());
}

void TForm::SetNoticeBounds(int left, int top, int width, int height)
{
    dom::Place(Native()->notice, left, top, width, height);
}

// Written only when its text changes: a failing tick shows the same line four times a second,
// and a screen reader would read each writing out.
void TForm::ShowNotice(const std::string &text)
{
    NativeControl &window = *Native();
    if (window.noticeText == text)
        return;
    window.noticeText = text;
    // Shown with its window (inherit, not visible, which would show it in a hidden window), and
    // before its text changes, so that a screen reader reads the change in a live region it sees.
    dom::SetStyle(window.notice, "visibility", "inherit");
    dom::SetProperty(window.notice, "textContent", text.c_str());
    dom::SetAttribute(window.notice, "title", text.c_str());
}

void TForm::HideNotice()
{
    NativeControl &window = *Native();
    if (window.noticeText.empty())
        return;
    window.noticeText.clear();
    dom::SetProperty(window.notice, "textContent", "");
    dom::RemoveAttribute(window.notice, "title");
    // Emptied alone, the line stayed on screen in WebKitGTK where fontconfig has no DejaVu (its
    // last text painted on until something else covered it); a box hidden is repainted whole.
    dom::SetStyle(window.notice, "visibility", "hidden");
}
