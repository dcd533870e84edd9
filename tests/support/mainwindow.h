#pragma once

#include "unit1.h"

#include <memory>

// A main window of its own for each test case, built from the stored layout as the program's is.
struct MainWindowFixture {
    MainWindowFixture()
    {
        RequireDerivedFormResource = true;
        form = std::make_unique<TForm1>(nullptr);
    }

    std::unique_ptr<TForm1> form;
};
