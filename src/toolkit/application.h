#pragma once

#include "object.h"

#include <exception>
#include <string>
#include <vector>

class TForm;

// Told of the failures the handler boundary reports (the window's notice listens).
class TFailureListener {
public:
    virtual ~TFailureListener() = default;
    // handler identifies the event that failed; message is its error's whole text.
    virtual void HandlerFailed(TObject *sender, const void *handler, const std::string &message) = 0;
    // The handler that failed before has completed.
    virtual void HandlerRecovered(TObject *sender, const void *handler) = 0;
};

// The program's application object: starts the window system, creates the forms, runs the
// event loop, and is the one place where a failed handler is reported.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Readies the window system for the forms, unless it already is, and says where a failed start
    // is shown where the error output may go unseen (a message box, the page).
    // Each backend defines it.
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

    // Shows the main window and runs the event loop until it is closed, then frees the forms
    // and stops the window system. Without a main window it only does the last two.
    void Run();

    // Waits until the window system has something to deliver, then delivers all that is there.
    void HandleMessage();
    // Delivers what the window system has now, without waiting.
    void ProcessMessages();

    // The handler boundary's report of a failed handler. The error goes to the program's error
    // output (and the debugger's) unless it repeats the handler's last one; listeners hear of it.
    void ShowException(TObject *sender, const void *handler, const std::string &message, bool repeated);
    // A handler that had failed completed: listeners take their notice away.
    void HandlerRecovered(TObject *sender, const void *handler);

    void AddFailureListener(TFailureListener *listener);
    void RemoveFailureListener(TFailureListener *listener);

private:
    [[noreturn]] void Fail(const std::string &message);
    void Shutdown();
    // False where the event loop goes on after main has returned (a page's, the browser's own).
    bool RunEventLoop();
    void StopWindowSystem();

    TForm *mainForm_ = nullptr;
    std::vector<TFailureListener *> failureListeners_;
};

extern TApplication *Application;

// A line for the program's error output; the debugger's output gets it as well where there is one.
void WriteErrorLine(const std::string &line);
