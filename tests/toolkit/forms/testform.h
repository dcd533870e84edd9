/*
 * Shows a test how far an event handler got: both handlers are registered by name with the form's
 * base and record their progress in one counter.
 */
#pragma once

#include "toolkit/exceptions.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"

#include <string>

// A form with a layout of its own (TTestForm.json); its Fail handler throws whatever `failure` holds.
class TTestForm : public TForm {
public:
    // TForm's constructor finishes before the Find calls run, as bases are initialised before
    // members.
    explicit TTestForm(TComponent *owner)
        : TForm(owner, "TTestForm",
                Handlers<TTestForm>(this, {{"Fail", &TTestForm::Fail}, {"Work", &TTestForm::Work}})),
          Failing(Find<TButton>("Failing")),
          Working(Find<TButton>("Working")),
          Field(Find<TEdit>("Field")),
          Ticker(Find<TTimer>("Ticker"))
    {
    }

    TButton *Failing;
    TButton *Working;
    TEdit *Field;
    TTimer *Ticker;
    std::string failure = "first failure";
    // Fail overwrites this, Work adds to it: a throwing Fail, then Work twice, gives 3.
    int completedSteps = 0;

    void Fail(TObject *)
    {
        completedSteps = 1;
        // Throwing leaves the count at 1; an empty text lets it reach 2.
        if (!failure.empty())
            throw EConvertError(failure);
        completedSteps = 2;
    }
    void Work(TObject *) { ++completedSteps; }
};
