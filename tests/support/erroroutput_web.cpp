#include "erroroutput.h"

#include <emscripten.h>
#include <emscripten/val.h>

// The page's error output is the browser console's error function (WriteErrorLine calls it): it is
// replaced meanwhile by one that keeps the lines, one capture over another as they nest.

namespace {

EM_JS(int, StartCapture, (), {
    const captures = Module['housesErrorCaptures'] = Module['housesErrorCaptures'] || [];
    const capture = { previous: console.error, text: "" };
    console.error = function() {
        capture.text += Array.prototype.map.call(arguments, String).join(' ') + '\n';
    };
    return captures.push(capture) - 1;
});

EM_JS(void, StopCapture, (), { console.error = Module['housesErrorCaptures'].pop().previous;
});

} // namespace

struct ErrorOutputCapture::Captured {
    int index;
};

ErrorOutputCapture::ErrorOutputCapture() : captured_(std::make_unique<Captured>(Captured{StartCapture()})) {}

ErrorOutputCapture::~ErrorOutputCapture()
{
    StopCapture();
}

std::string ErrorOutputCapture::Text() const
{
    return emscripten::val::module_property("housesErrorCaptures")[captured_->index]["text"].as<std::string>();
}
