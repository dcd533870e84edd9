#include "formlayout.h"

#include "image.h"
#include "timer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

QString ResourcePath(const std::string &className)
{
    return QStringLiteral(":/forms/%1.json").arg(QString::fromStdString(className));
}

[[noreturn]] void Unreadable(const std::string &className, const std::string &why)
{
    throw EResNotFound("The stored layout of " + className + " is unreadable: " + why);
}

// One control's or the window's settings, with the layout's name for messages.
class Settings {
public:
    Settings(const QJsonObject &object, std::string className) : object_(object), className_(std::move(className)) {}

    bool Has(const char *key) const { return object_.contains(QLatin1String(key)); }

    int Int(const char *key) const
    {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (!value.isDouble())
            Unreadable(className_, std::string(key) + " is not a number");
        return value.toInt();
    }

    std::string Text(const char *key) const
    {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (!value.isString())
            Unreadable(className_, std::string(key) + " is not a text");
        return value.toString().toStdString();
    }

    bool Flag(const char *key) const
    {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (!value.isBool())
            Unreadable(className_, std::string(key) + " is not true or false");
        return value.toBool();
    }

    Settings Child(const char *key) const { return Settings(object_.value(QLatin1String(key)).toObject(), className_); }

    TNotifyEvent::Handler Handler(const char *key, const THandlerTable &handlers) const
    {
        const std::string name = Text(key);
        const auto found = handlers.find(name);
        if (found == handlers.end())
            Unreadable(className_, "the form has no handler " + name);
        return found->second;
    }

private:
    QJsonObject object_;
    std::string className_;
};

void ApplyBounds(TControl &control, const Settings &settings)
{
    control.SetBounds(settings.Int("left"), settings.Int("top"), settings.Int("width"), settings.Int("height"));
}

TControl *CreateButton(TForm &form, const Settings &settings, const THandlerTable &handlers)
{
    auto *button = new TButton(&form);
    ApplyBounds(*button, settings);
    button->SetCaption(settings.Text("caption"));
    if (settings.Has("onClick"))
        button->OnClick = settings.Handler("onClick", handlers);
    return button;
}

TControl *CreateEdit(TForm &form, const Settings &settings)
{
    auto *edit = new TEdit(&form);
    ApplyBounds(*edit, settings);
    edit->SetText(settings.Text("text"));
    return edit;
}

TControl *CreateLabel(TForm &form, const Settings &settings)
{
    auto *label = new TLabel(&form);
    label->SetAutoSize(false);
    ApplyBounds(*label, settings);
    label->SetCaption(settings.Text("caption"));
    if (settings.Has("font")) {
        const Settings font = settings.Child("font");
        label->SetFont({font.Text("name"), font.Int("height"), font.Flag("bold")});
    }
    label->SetAutoSize(settings.Flag("autoSize"));
    return label;
}

TControl *CreateImage(TForm &form, const Settings &settings)
{
    auto *image = new TImage(&form);
    ApplyBounds(*image, settings);
    return image;
}

void CreateTimer(TForm &form, const Settings &settings, const THandlerTable &handlers)
{
    auto *timer = new TTimer(&form);
    timer->Name = settings.Text("name");
    timer->SetInterval(settings.Int("interval"));
    if (settings.Has("onTimer"))
        timer->OnTimer = settings.Handler("onTimer", handlers);
    timer->SetEnabled(settings.Flag("enabled"));
}

// Focus moves with Tab through the controls that have a tab order, lowest first.
void SetTabOrder(std::vector<std::pair<int, QWidget *>> stops)
{
    std::stable_sort(stops.begin(), stops.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
}

// A label's control may come later in the layout: labels are joined to theirs once all exist.
void JoinLabels(TForm &form, const std::vector<std::pair<TLabel *, std::string>> &labels, const std::string &className)
{
    for (const auto &[label, controlName] : labels) {
        auto *control = dynamic_cast<TControl *>(form.FindComponent(controlName));
        if (!control)
            Unreadable(className, "no control " + controlName + " for " + label->Name);
        label->SetFocusControl(control);
    }
}

void CreateControls(TForm &form, const QJsonArray &controls, const std::string &className,
                    const THandlerTable &handlers)
{
    std::vector<std::pair<int, QWidget *>> tabStops;
    std::vector<std::pair<TLabel *, std::string>> labels;
    for (const QJsonValue &value : controls) {
        const Settings settings(value.toObject(), className);
        const std::string kind = settings.Text("class");
        if (kind == "TTimer") {
            CreateTimer(form, settings, handlers);
            continue;
        }
        TControl *control = nullptr;
        if (kind == "TButton")
            control = CreateButton(form, settings, handlers);
        else if (kind == "TEdit")
            control = CreateEdit(form, settings);
        else if (kind == "TLabel")
            control = CreateLabel(form, settings);
        else if (kind == "TImage")
            control = CreateImage(form, settings);
        else
            Unreadable(className, "unknown control class " + kind);
        control->Name = settings.Text("name");
        control->Widget()->setObjectName(QString::fromStdString(control->Name));
        if (settings.Has("tabOrder"))
            tabStops.emplace_back(settings.Int("tabOrder"), control->Widget());
        if (settings.Has("focusControl")) {
            auto *label = dynamic_cast<TLabel *>(control);
            if (!label)
                Unreadable(className, control->Name + " is no label and names no control");
            labels.emplace_back(label, settings.Text("focusControl"));
        }
    }
    JoinLabels(form, labels, className);
    SetTabOrder(std::move(tabStops));
}

} // namespace

bool LoadFormLayout(TForm &form, const std::string &className, const THandlerTable &handlers)
{
    QFile file(ResourcePath(className));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (document.isNull())
        Unreadable(className, error.errorString().toStdString());

    const Settings window(document.object(), className);
    if (window.Text("class") != className)
        Unreadable(className, "it describes " + window.Text("class"));
    form.Name = window.Text("name");
    form.SetCaption(window.Text("caption"));
    form.SetBounds(window.Int("left"), window.Int("top"), window.Int("clientWidth"), window.Int("clientHeight"));
    if (window.Has("notice")) {
        const Settings notice = window.Child("notice");
        form.SetNoticeBounds(notice.Int("left"), notice.Int("top"), notice.Int("width"), notice.Int("height"));
    }
    CreateControls(form, document.object().value("controls").toArray(), className, handlers);
    return true;
}
