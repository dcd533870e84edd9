#pragma once

#include <memory>
#include <string>

// Keeps what the program writes to its error output while it lives, instead of letting it
// through: std::cerr on Linux, the process's standard error handle on Windows (where the
// program writes with the system's calls, not through the C++ streams).
class ErrorOutputCapture {
public:
    ErrorOutputCapture();
    ~ErrorOutputCapture();
    ErrorOutputCapture(const ErrorOutputCapture &) = delete;
    ErrorOutputCapture &operator=(const ErrorOutputCapture &) = delete;

    // Everything written so far, each line ended by "\n".
    std::string Text() const;

private:
    struct Captured;
    std::unique_ptr<Captured> captured_;
};
