#pragma once

// The forms' stored layouts as the executable carries them, on every platform alike:
// houses_add_form generates a source for each that registers its text under the form's class at
// start-up. (A Qt resource or a Windows RCDATA resource would do the same in a platform's own
// way; one way for all keeps one path to test.)

#include <optional>
#include <string>

struct StoredLayout {
    StoredLayout(const char *className, const char *text);
};

// The text of the layout stored for a form class; nothing when none is stored.
std::optional<std::string> ReadStoredLayout(const std::string &className);
