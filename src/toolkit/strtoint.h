#pragma once

#include <cstdint>
#include <string_view>

// Converts a field's text to an integer; throws EConvertError with the message
// "\"<text>\" is an invalid integer" when the text is not one.
//
// Accepted: at most 255 characters (a longer text is no integer, whatever it holds); leading
// blanks and tabs, an optional sign, an optional base prefix ($, 0x, 0X, x or X hexadecimal;
// % binary; & octal), then digits of that base up to the end. The number is read as 64 bits (a
// decimal one within the signed range, the other bases all 64 bits) and its low 32 bits are the
// result.
std::int32_t StrToInt(std::string_view text);
