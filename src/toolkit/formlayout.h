#pragma once

#include "form.h"

#include <string>

// Builds the form from the layout stored for className: the window's place, size and caption,
// where its error notice goes, then its controls in the stored order with their places, texts,
// fonts, tab order, labels' controls, timer settings and handlers. Returns false when no layout is stored for the
// class; throws EResNotFound when the stored layout is unreadable or names a handler the form lacks.
bool LoadFormLayout(TForm &form, const std::string &className, const THandlerTable &handlers);
