/*
 * Swaps the buffer behind std::cerr for a string stream's own, and puts the old one back before
 * captured_ frees that string stream.
 */
#include "erroroutput.h"

#include <iostream>
#include <sstream>

struct ErrorOutputCapture::Captured {
    std::ostringstream text;
    std::streambuf *previous = nullptr;
};

ErrorOutputCapture::ErrorOutputCapture() : captured_(std::make_unique<Captured>())
{
    captured_->previous = std::cerr.rdbuf(captured_->text.rdbuf());
}

ErrorOutputCapture::~ErrorOutputCapture()
{
    std::cerr.rdbuf(captured_->previous);
}

std::string ErrorOutputCapture::Text() const
{
    return captured_->text.str();
}
