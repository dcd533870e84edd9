#pragma once

// The forms' stored layouts as the executable carries them: houses_add_form generates a source
// for each that registers its text under the form's class at start-up.

#include <string>

struct StoredLayout {
    StoredLayout(const char *className, const char *text);
};
