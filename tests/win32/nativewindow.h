/*
 * Leads from a control to its HWND, and from an HWND to its class name.
 */
#pragma once

#include "toolkit/controls.h"
#include "toolkit/win32/native.h"

#include <windows.h>

#include <string>

// The system's window behind a control.
inline HWND WindowOf(const TControl *control)
{
    return control->Native()->window.get();
}

inline std::wstring ClassNameOf(HWND window)
{
    wchar_t name[64] = {};
    // Names over 63 characters come back cut short.
    GetClassNameW(window, name, 64);
    return name;
}
