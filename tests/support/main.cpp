// The one main of the tests: starts the window system and runs the test cases.

#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "toolkit/application.h"

int main(int argc, char **argv)
{
    Application->Initialize();
    doctest::Context context(argc, argv);
    return context.run();
}
