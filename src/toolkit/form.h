#pragma once

#include "controls.h"
#include "exceptions.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

class QLabel;

// Whether a form class must have a stored layout of its own; set before any form is created.
extern bool RequireDerivedFormResource;

// The handlers a form class offers to its stored layout, by name.
using THandlerTable = std::map<std::string, TNotifyEvent::Handler>;

// A top-level window. A form class builds itself from the stored layout named after it.
class TForm : public TControl {
public:
    // A form of its own class; className names the stored layout. When none is stored the
    // form is blank, or, while RequireDerivedFormResource is true, creating it throws EResNotFound.
    TForm(TComponent *owner, const std::string &className, const THandlerTable &handlers);
    // A blank window.
    explicit TForm(TComponent *owner);

    std::string Caption() const;
    void SetCaption(const std::string &caption);

    // Left and Top are the window's place on the screen, frame included; the size set is the
    // client area's.
    void SetBounds(int left, int top, int clientWidth, int clientHeight);

    void Show();

    // A one-line notice of a failed handler, shown until that handler next completes.
    void SetNoticeBounds(int left, int top, int width, int height);
    void ShowNotice(const void *source, const std::string &text);
    void ClearNotice(const void *source);
    // The notice shown, or an empty text.
    std::string Notice() const;

protected:
    template <class Form>
    using Method = void (Form::*)(TObject *sender);

    template <class Form>
    static THandlerTable Handlers(Form *form, std::initializer_list<std::pair<const char *, Method<Form>>> methods)
    {
        THandlerTable table;
        for (const auto &[name, method] : methods)
            table[name] = [form, method](TObject *sender) { (form->*method)(sender); };
        return table;
    }

    // The control the layout created under this name.
    template <class Control>
    Control *Find(const std::string &name) const
    {
        if (auto *control = dynamic_cast<Control *>(FindComponent(name)))
            return control;
        throw EResNotFound("The form's layout has no control \"" + name + "\" of the expected class");
    }

private:
    QLabel *notice_;
    const void *noticeSource_ = nullptr;
};

// The form that owns a control, directly or through other components; nullptr if none.
TForm *ParentFormOf(TObject *object);
