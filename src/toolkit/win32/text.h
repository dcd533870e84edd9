#pragma once

// The toolkit speaks UTF-8; the system's wide (W) calls speak UTF-16. The conversions live here.

#include <windows.h>

#include <string>
#include <string_view>

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// A window's text (a caption, a field's contents), UTF-8.
std::string TextOf(HWND window);
void SetTextOf(HWND window, std::string_view utf8);
