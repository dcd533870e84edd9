// The one main of the tests: starts the window system, runs the test cases, and stops the
// window system again.

#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "toolkit/application.h"

int main(int argc, char **argv)
{
    Application->Initialize();
    doctest::Context context(argc, argv);
    const int result = context.run();
    // No test makes a main window, so Run only frees what is left and stops the window system,
    // while the libraries it needs are still loaded (not so once main has returned).
    Application->Run();
    return result;
}
