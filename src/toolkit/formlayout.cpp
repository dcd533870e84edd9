/*
 * Turns a stored JSON layout into a form's window settings and child controls. LoadFormLayout
 * parses the text and applies the window's own settings, then CreateControls looks up a maker by
 * class name for each entry in the list. Settings wraps one JSON object so that a read checks both
 * the key and its type, and a bad one ends in EResNotFound through Unreadable. Tab stops and label
 * targets are gathered while the controls are made and applied afterwards, because a label may
 * name a control further down the list.
 */
#include "formlayout.h"

#include "backend.h"
#include "image.h"
#include "storedlayout.h"
#include "timer.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

using Json = rapidjson::Value;

// Never returns, so functions with a result, such as MakerOf and Named, can end in it. When it
// throws during TForm's delegating constructor, the constructor delegated to has already finished,
// so ~TForm runs and the controls made so far are freed with the form.
[[noreturn]] void Unreadable(const std::string &className, const std::string &why)
{
    throw EResNotFound("The stored layout of " + className + " is unreadable: " + why);
}

// One control's or the window's settings, with the layout's name for messages.
class Settings {
public:
    Settings(const Json &object, std::string className) : object_(object), className_(std::move(className))
    {
        // Reads the member because the parameter has been moved from by now. A document root or an
        // entry of the controls list may be of any JSON kind, and FindMember may be called on an
        // object only.
        if (!object_.IsObject())
            Unreadable(className_, "settings are not an object");
    }

    bool Has(const char *key) const noexcept { return Find(key) != nullptr; }

    // Nothing is rounded: 1.0 is refused just as 1.5 is, since both parse as doubles, and so is a
    // number too large for int.
    int Int(const char *key) const { return Value(key, &Json::IsInt, "a whole number").GetInt(); }
    bool Flag(const char *key) const { return Value(key, &Json::IsBool, "true or false").GetBool(); }

    std::string Text(const char *key) const
    {
        // The length goes along because a JSON text may hold an escaped NUL, which would otherwise
        // cut it short.
        const Json &text = Value(key, &Json::IsString, "a text");
        return std::string(text.GetString(), text.GetStringLength());
    }

    Settings Child(const char *key) const { return Settings(Value(key, &Json::IsObject, "an object"), className_); }

    Json::ConstArray Array(const char *key) const { return Value(key, &Json::IsArray, "a list").GetArray(); }

    TNotifyEvent::Handler Handler(const char *key, const THandlerTable &handlers) const
    {
        const std::string name = Text(key);
        const auto found = handlers.find(name);
        if (found == handlers.end())
            Unreadable(className_, "the form has no handler " + name);
        // Handed out as a copy, so an event does not depend on the table outliving it.
        return found->second;
    }

    [[noreturn]] void Bad(const std::string &why) const { Unreadable(className_, why); }

private:
    // The lookup cannot throw and the refusal stays out of line: a call that may throw goes out
    // through JavaScript and back on the web (its exception model), and a layout is read with
    // many of these as the program starts. The lookup is one function, not a copy in each of
    // them: on the web, each function the start runs is compiled as it is first called.
    const Json &Value(const char *key, bool (Json::*isKind)() const, const char *kind) const
    {
        const Json *value = Find(key);
        // The null test must come first: isKind is called on the value itself.
        if (!value || !(value->*isKind)())
            Refuse(key, kind);
        return *value;
    }

    [[gnu::noinline]] const Json *Find(const char *key) const noexcept
    {
        const auto found = object_.FindMember(key);
        return found != object_.MemberEnd() ? &found->value : nullptr;
    }

    [[noreturn]] void Refuse(const char *key, const char *kind) const
    {
        // A second lookup tells the two cases apart: "width": "80" gives "width is not a whole
        // number", no width at all gives "width is missing".
        Bad(std::string(key) + (Has(key) ? std::string(" is not ") + kind : " is missing"));
    }

    // Refers into the parsed document, which must outlive each Settings made from it, children
    // included; LoadFormLayout holds the document until the controls are built.
    const Json &object_;
    std::string className_;
};

// A font setting that names one of a few values; absent, it is the first of them.
template <class Value, std::size_t count>
Value Named(const Settings &settings, const char *key, const std::pair<const char *, Value> (&names)[count])
{
    if (!settings.Has(key))
        return names[0].second;
    const std::string text = settings.Text(key);
    // The match is exact, case included: "cleartype" is found, "ClearType" is refused.
    for (const auto &[name, value] : names)
        if (text == name)
            return value;
    settings.Bad(std::string("unknown font ") + key + " " + text);
}

// Named falls back on the first entry when the key is absent, so "default" has to stay first, here
// and in qualityNames.
constexpr std::pair<const char *, TFontPitch> pitchNames[] = {
    {"default", TFontPitch::Default}, {"fixed", TFontPitch::Fixed}, {"variable", TFontPitch::Variable}};

constexpr std::pair<const char *, TFontQuality> qualityNames[] = {
    {"default", TFontQuality::Default},
    {"draft", TFontQuality::Draft},
    {"proof", TFontQuality::Proof},
    {"nonantialiased", TFontQuality::NonAntialiased},
    {"antialiased", TFontQuality::Antialiased},
    {"cleartype", TFontQuality::ClearType},
};

// Name, height and bold are required; pitch, quality and charSet may be left out.
TFont FontOf(const Settings &font)
{
    TFont result{font.Text("name"), font.Int("height"), font.Flag("bold")};
    result.Pitch = Named(font, "pitch", pitchNames);
    result.Quality = Named(font, "quality", qualityNames);
    if (font.Has("charSet")) {
        const int charSet = font.Int("charSet");
        // Checked before the cast, which would not report a bad number: 0 and 255 pass, -1 and 256
        // are refused.
        if (charSet < 0 || charSet > 255)
            font.Bad("charSet is out of range");
        result.CharSet = static_cast<TFontCharSet>(charSet);
    }
    return result;
}

void ApplyBounds(TControl &control, const Settings &settings)
{
    // All four are required. C++ leaves the order of evaluating arguments open, so with several
    // missing, which one the message names is not fixed.
    control.SetBounds(settings.Int("left"), settings.Int("top"), settings.Int("width"), settings.Int("height"));
}

// Each maker creates a component of its class from its settings, named first.
TComponent *CreateButton(TForm &form, const Settings &settings, const THandlerTable &handlers)
{
    // The form owns the control from its construction on, so a setting refused further down does
    // not leak it, plain pointer or not.
    auto *button = new TButton(&form);
    button->Name = settings.Text("name");
    ApplyBounds(*button, settings);
    button->SetCaption(settings.Text("caption"));
    if (settings.Has("onClick"))
        button->OnClick = settings.Handler("onClick", handlers);
    return button;
}

TComponent *CreateEdit(TForm &form, const Settings &settings, const THandlerTable &)
{
    auto *edit = new TEdit(&form);
    edit->Name = settings.Text("name");
    ApplyBounds(*edit, settings);
    // Required even for an empty field, which is stored as "text": "".
    edit->SetText(settings.Text("text"));
    return edit;
}

TComponent *CreateLabel(TForm &form, const Settings &settings, const THandlerTable &)
{
    auto *label = new TLabel(&form);
    label->Name = settings.Text("name");
    // With automatic sizing off, the stored box survives the caption and font being set, each of
    // which refits the label. The layout's own autoSize comes last, when the text and font that
    // decide the size are in place.
    label->SetAutoSize(false);
    ApplyBounds(*label, settings);
    label->SetCaption(settings.Text("caption"));
    if (settings.Has("font"))
        label->SetFont(FontOf(settings.Child("font")));
    label->SetAutoSize(settings.Flag("autoSize"));
    return label;
}

TComponent *CreateImage(TForm &form, const Settings &settings, const THandlerTable &)
{
    auto *image = new TImage(&form);
    image->Name = settings.Text("name");
    // The size matters beyond placement: TImage::Canvas takes the bitmap's dimensions from it at
    // the first request.
    ApplyBounds(*image, settings);
    if (settings.Has("accessibleName"))
        image->SetAccessibleName(settings.Text("accessibleName"));
    return image;
}

TComponent *CreateTimer(TForm &form, const Settings &settings, const THandlerTable &handlers)
{
    auto *timer = new TTimer(&form);
    timer->Name = settings.Text("name");
    timer->SetInterval(settings.Int("interval"));
    if (settings.Has("onTimer"))
        timer->OnTimer = settings.Handler("onTimer", handlers);
    // Applied after the interval and handler, so a timer enabled here already has both.
    timer->SetEnabled(settings.Flag("enabled"));
    return timer;
}

using Maker = TComponent *(*)(TForm &form, const Settings &settings, const THandlerTable &handlers);

// Every class a stored layout may name, with its maker: a new control class is added here.
constexpr std::pair<std::string_view, Maker> componentClasses[] = {
    {"TButton", CreateButton}, {"TEdit", CreateEdit},   {"TLabel", CreateLabel},
    {"TImage", CreateImage},   {"TTimer", CreateTimer},
};

Maker MakerOf(const std::string &kind, const std::string &className)
{
    for (const auto &[name, maker] : componentClasses)
        if (name == kind)
            return maker;
    Unreadable(className, "unknown control class " + kind);
}

// Focus moves with Tab through the controls that have a tab order, lowest first.
void SetTabOrder(TForm &form, std::vector<std::pair<int, TControl *>> stops)
{
    // Only the order of the numbers counts, so gaps are harmless, and equal ones keep the layout's
    // order: A, B, C with 3, 1, 3 give B, A, C.
    std::stable_sort(stops.begin(), stops.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<TControl *> controls;
    for (const auto &stop : stops)
        controls.push_back(stop.second);
    form.SetTabOrder(controls);
}

// A label's control may come later in the layout: labels are joined to theirs once all exist.
void JoinLabels(TForm &form, const std::vector<std::pair<TLabel *, std::string>> &labels, const std::string &className)
{
    for (const auto &[label, controlName] : labels) {
        // An unknown name and the name of a timer both give null here, so both are refused.
        auto *control = dynamic_cast<TControl *>(form.FindComponent(controlName));
        if (!control)
            Unreadable(className, "no control " + controlName + " for " + label->Name);
        label->SetFocusControl(control);
    }
}

void CreateControls(TForm &form, Json::ConstArray controls, const std::string &className, const THandlerTable &handlers)
{
    std::vector<std::pair<int, TControl *>> tabStops;
    std::vector<std::pair<TLabel *, std::string>> labels;
    for (const Json &value : controls) {
        const Settings settings(value, className);
        // The plain pointer is only borrowed: the form owns the component.
        TComponent *component = MakerOf(settings.Text("class"), className)(form, settings, handlers);
        auto *control = dynamic_cast<TControl *>(component);
        if (!control) // a timer: no place, no focus
            continue;
        if (settings.Has("tabOrder"))
            tabStops.emplace_back(settings.Int("tabOrder"), control);
        if (settings.Has("focusControl")) {
            // Only labels can pass focus on, so the key on another kind of control rejects the
            // whole layout instead of being ignored.
            auto *label = dynamic_cast<TLabel *>(control);
            if (!label)
                Unreadable(className, control->Name + " is no label and names no control");
            labels.emplace_back(label, settings.Text("focusControl"));
        }
    }
    JoinLabels(form, labels, className);
    SetTabOrder(form, std::move(tabStops));
}

} // namespace

bool LoadFormLayout(TForm &form, const std::string &className, const THandlerTable &handlers)
{
    const std::optional<std::string> text = ReadStoredLayout(className);
    if (!text)
        return false;
    rapidjson::Document document;
    // The flag makes invalid UTF-8 a parse error, so texts reaching the controls are well encoded.
    // An empty layout is a parse error too, not a missing layout.
    document.Parse<rapidjson::kParseValidateEncodingFlag>(text->data(), text->size());
    if (document.HasParseError())
        Unreadable(className, "it is not JSON");

    const Settings window(document, className);
    // Compared before the form is changed, so a layout stored under the wrong class name sets
    // nothing.
    if (window.Text("class") != className)
        Unreadable(className, "it describes " + window.Text("class"));
    form.Name = window.Text("name");
    form.SetCaption(window.Text("caption"));
    form.SetBounds(window.Int("left"), window.Int("top"), window.Int("clientWidth"), window.Int("clientHeight"));
    if (window.Has("notice")) {
        const Settings notice = window.Child("notice");
        form.SetNoticeBounds(notice.Int("left"), notice.Int("top"), notice.Int("width"), notice.Int("height"));
    }
    CreateControls(form, window.Array("controls"), className, handlers);
    return true;
}
