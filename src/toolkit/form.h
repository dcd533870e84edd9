#pragma once

#include "application.h"
#include "controls.h"
#include "exceptions.h"

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <utility>

// Whether a form class must have a stored layout of its own; set before any form is created.
extern bool RequireDerivedFormResource;

// The handlers a form class offers to its stored layout, by name.
using THandlerTable = std::map<std::string, TNotifyEvent::Handler>;

// A top-level window. A form class builds itself from the stored layout named after it.
// A handler of one of its controls that fails shows as a one-line notice in it.
class TForm : public TControl, private TFailureListener {
public:
    // A form of its own class; className names the stored layout. When none is stored the
    // form is blank, or, while RequireDerivedFormResource is true, creating it throws EResNotFound.
    TForm(TComponent *owner, const std::string &className, const THandlerTable &handlers);
    // A blank window.
    explicit TForm(TComponent *owner);
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string &caption);

    // Left and Top are the window's place on the screen, frame included; the size set is the
    // client area's.
    void SetBounds(int left, int top, int clientWidth, int clientHeight);

    void Show();
    // Closes the window; the main window's closing ends the event loop.
    void Close();

    // Tab moves the keyboard focus through these controls in this order.
    void SetTabOrder(std::span<TControl *const> controls);

    // Where the notice of a failed handler goes.
    void SetNoticeBounds(int left, int top, int width, int height);
    // The notice shown, or an empty text.
    std::string Notice() const;

protected:
    template <class Form>
    using Method = void (Form::*)(TObject *sender);

    template <class Form>
    static THandlerTable Handlers(Form *form, std::initializer_list<std::pair<const char *, Method<Form>>> methods)
    {
        THandlerTable table;
        for (const auto &entry : methods) {
            Method<Form> method = entry.second;
            table[entry.first] = [form, method](TObject *sender) { (form->*method)(sender); };
        }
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
    void HandlerFailed(TObject *sender, const void *handler, const std::string &message) override;
    void HandlerRecovered(TObject *sender, const void *handler) override;

    // The backend's side of the notice.
    void ShowNotice(const std::string &text);
    void HideNotice();

    std::string notice_;
    const void *noticeSource_ = nullptr;
};

// The form that owns a control, directly or through other components; nullptr if none.
TForm *ParentFormOf(TObject *object);
