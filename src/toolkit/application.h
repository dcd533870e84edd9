#pragma once

#include "form.h"

#include <exception>
#include <memory>

class QApplication;

// The program's application object: starts the window system, creates the forms and runs
// the event loop.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the window system, unless it already runs, and gives the windows the program's icon.
    void Initialize();

    // Creates a form owned by the application and stores it in reference; the first form
    // created is the main window. A form that cannot be created ends the program with an error.
    template <class Form>
    void CreateForm(Form *&reference)
    {
        try {
            reference = new Form(this);
        } catch (const std::exception &e) {
            Fail(e.what());
        }
        if (!mainForm_)
            mainForm_ = reference;
    }

    // Shows the main window and runs the event loop until it is closed, then frees the forms.
    void Run();

private:
    [[noreturn]] void Fail(const std::string &message);

    std::unique_ptr<QApplication> qtApplication_;
    TForm *mainForm_ = nullptr;
};

extern TApplication *Application;
