#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Keeps what is written to the program's error output (std::cerr) while it lives, instead of
// letting it through.
class ErrorOutputCapture {
public:
    ErrorOutputCapture() : previous_(std::cerr.rdbuf(captured_.rdbuf())) {}
    ~ErrorOutputCapture() { std::cerr.rdbuf(previous_); }
    ErrorOutputCapture(const ErrorOutputCapture &) = delete;
    ErrorOutputCapture &operator=(const ErrorOutputCapture &) = delete;

    // Everything written so far, line ends included.
    std::string Text() const { return captured_.str(); }

private:
    std::ostringstream captured_;
    std::streambuf *previous_;
};
