#pragma once

#include <stdexcept>
#include <string>

// Errors that handlers raise; the handler boundary reports their message.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string &message) : std::runtime_error(message), message_(message) {}
    // The whole message; what() ends at the first NUL byte a text may hold.
    const std::string &Message() const { return message_; }

private:
    std::string message_;
};

// A text that is not a number of the expected kind.
class EConvertError : public Exception {
    using Exception::Exception;
};

// The system refused a resource, such as a timer.
class EOutOfResources : public Exception {
    using Exception::Exception;
};

// A stored resource, such as a form's layout, is missing or unreadable.
class EResNotFound : public Exception {
    using Exception::Exception;
};
