#include "toolkit/controls.h"

#include "dom.h"
#include "native.h"

#include <cmath>

namespace {

NativeControl *NewElement(const char *tag, NativeControl *parent)
{
    return new NativeControl(dom::Create(tag, ParentElement(parent)));
}

// Buttons and fields write in the page's own font, and in the window's text colour, rather than
// each engine's default (Arial in one, DejaVu Sans in another, grey in a third); the engines still
// draw their frames.
constexpr const char *controlFont = "13.3333px Arial, \"Liberation Sans\", sans-serif";

// What a field takes, as a desktop edit control does: a paste of megabytes stops there.
constexpr const char *fieldMaxLength = "32767";

void UseControlFont(const dom::Ref &element)
{
    dom::SetStyle(element, "font", controlFont);
    dom::SetStyle(element, "color", "inherit");
}

NativeControl *NewButton(NativeControl *parent)
{
    NativeControl *button = NewElement("button", parent);
    dom::SetAttribute(button->element, "type", "button");
    UseControlFont(button->element);
    return button;
}

NativeControl *NewField(NativeControl *parent)
{
    NativeControl *field = NewElement("input", parent);
    dom::SetAttribute(field->element, "type", "text");
    dom::SetAttribute(field->element, "autocomplete", "off");
    dom::SetAttribute(field->element, "spellcheck", "false");
    dom::SetAttribute(field->element, "maxlength", fieldMaxLength);
    UseControlFont(field->element);
    return field;
}

NativeControl *NewLabel(NativeControl *parent)
{
    NativeControl *label = NewElement("label", parent);
    dom::SetStyle(label->element, "white-space", "nowrap");
    dom::SetStyle(label->element, "cursor", "default");
    return label;
}

std::string Quoted(const std::string &name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Text is Unicode on the page: the character set has nothing to choose, and the browser smooths
// text as it will. Arial is followed by Liberation Sans, which has its metrics, where the system
// lacks it; then the generic family of the pitch.
//
// The line is as high as the font's own line spacing (Arial's ascent, descent and line gap: 1.149
// of its height), rounded up to whole pixels: left to each engine, it comes out 18 pixels in one
// and 19 in another.
std::string CssFont(const TFont &font)
{
    std::string families = Quoted(font.Name);
    if (font.Name == "Arial")
        families += ", \"Liberation Sans\"";
    families += font.Pitch == TFontPitch::Fixed ? ", monospace" : ", sans-serif";
    const int lineHeight = static_cast<int>(std::ceil(font.Height * 1.149));
    return std::string(font.Bold ? "bold " : "") + dom::Pixels(font.Height) + "/" + dom::Pixels(lineHeight) + " " +
           families;
}

// An auto-sized label that has not been measured yet takes its text's size now: its element is at
// its content's own size since the label was last fitted (FitText).
void TakePendingSize(NativeControl &native)
{
    if (!native.sizePending)
        return;
    native.sizePending = false;
    const dom::Size size = dom::LaidOutSize(native.element);
    native.width = size.width;
    native.height = size.height;
    dom::Place(native.element, native.left, native.top, native.width, native.height);
}

} // namespace

TControl::TControl(TComponent *owner, NativeControl *native) : TComponent(owner), native_(native) {}

// Owned controls are inside this element: they go first, each taking its own element away.
TControl::~TControl()
{
    DestroyComponents();
    dom::Remove(native_->element);
}

int TControl::Left() const
{
    return native_->left;
}

int TControl::Top() const
{
    return native_->top;
}

int TControl::Width() const
{
    TakePendingSize(*native_);
    return native_->width;
}

int TControl::Height() const
{
    TakePendingSize(*native_);
    return native_->height;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    native_->sizePending = false;
    native_->left = left;
    native_->top = top;
    native_->width = width;
    native_->height = height;
    dom::Place(native_->element, left, top, width, height);
    if (native_->resized)
        native_->resized();
}

int TControl::ClientWidth() const
{
    TakePendingSize(*native_);
    return native_->width;
}

int TControl::ClientHeight() const
{
    TakePendingSize(*native_);
    return native_->height;
}

TButton::TButton(TComponent *owner) : TControl(owner, NewButton(ParentNative(owner)))
{
    Native()->click = std::make_unique<DomListener>(Native()->element, "click", [this] { OnClick(this); });
}

std::string TButton::Caption() const
{
    return dom::Property(Native()->element, "textContent");
}

void TButton::SetCaption(const std::string &caption)
{
    dom::SetProperty(Native()->element, "textContent", caption.c_str());
}

// The element's own click, which the page delivers as a pointer's.
void TButton::Click()
{
    dom::Call(Native()->element, "click");
}

TEdit::TEdit(TComponent *owner) : TControl(owner, NewField(ParentNative(owner))) {}

std::string TEdit::Text() const
{
    return dom::Property(Native()->element, "value");
}

void TEdit::SetText(const std::string &text)
{
    dom::SetProperty(Native()->element, "value", text.c_str());
}

TLabel::TLabel(TComponent *owner) : TControl(owner, NewLabel(ParentNative(owner))) {}

std::string TLabel::Caption() const
{
    return dom::Property(Native()->element, "textContent");
}

void TLabel::SetCaption(const std::string &caption)
{
    dom::SetProperty(Native()->element, "textContent", caption.c_str());
    FitText();
}

void TLabel::SetFont(const TFont &font)
{
    dom::SetStyle(Native()->element, "font", CssFont(font));
    FitText();
}

// The label's `for`: the field's accessible name is the label's text, and a click on the label
// focuses the field.
// The control knows its label too: the document puts the label just before it (SetTabOrder).
void TLabel::SetFocusControl(TControl *control)
{
    if (control) {
        dom::SetAttribute(Native()->element, "for", dom::Property(control->Native()->element, "id").c_str());
        control->Native()->label = Native();
    } else {
        dom::RemoveAttribute(Native()->element, "for");
    }
}

// The text's own size as the page lays it out, rounded up to whole pixels so that none is cut off:
// the element takes its content's size at once, and the label measures it when asked.
void TLabel::FitText()
{
    if (!autoSize_)
        return;
    dom::SetStyle(Native()->element, "width", "auto");
    dom::SetStyle(Native()->element, "height", "auto");
    Native()->sizePending = true;
}
