#pragma once

#include <functional>
#include <optional>
#include <string>

class TObject;

// An event property (a click, a tick). Calling it is the handler boundary: whatever the
// handler throws stops there, is reported through the application object, and never
// reaches the event loop; what it drew is repainted once it returns (repaint.h).
class TNotifyEvent {
public:
    using Handler = std::function<void(TObject *sender)>;

    TNotifyEvent &operator=(Handler handler);
    explicit operator bool() const { return static_cast<bool>(handler_); }

    void operator()(TObject *sender);

private:
    void ReportFailure(TObject *sender, const std::string &message);
    void ReportSuccess(TObject *sender);

    Handler handler_;
    std::optional<std::string> failure_; // the error this handler last raised, while it is shown
};
