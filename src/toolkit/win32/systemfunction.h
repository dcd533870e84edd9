#pragma once

// A function that a system library has only from some version of Windows on, found at run time.

#include <windows.h>

// The function of that name in the library, or nullptr where the library or the function is missing.
template <class Function>
Function SystemFunction(HMODULE library, const char *name)
{
    FARPROC found = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}
