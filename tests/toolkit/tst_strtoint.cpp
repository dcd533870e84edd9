/*
 * Checks StrToInt with three tables: texts with the value they convert to, texts that must raise
 * EConvertError, and texts whose error message is compared in full. Together the rows fix the
 * accepted form: leading blanks or tabs, one optional sign, one optional base prefix, then digits
 * up to the very end. The number is taken in 64 bits and its low 32 bits are the result.
 */
#include "toolkit/exceptions.h"
#include "toolkit/strtoint.h"

#include <doctest/doctest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct Conversion {
    std::string_view name;
    // Owns its characters because some rows are put together at run time, such as the one with 64
    // binary ones; name only ever views a literal.
    std::string text;
    std::int32_t expected;
};

// Beyond 32 bits the upper half is dropped: 4294967301 is 0x100000005 and gives 5, while
// 2147483648 is 0x80000000 and reads as INT_MIN.
const Conversion conversions[] = {
    {"zero", "0", 0},
    {"decimal", "42", 42},
    {"leading zeros stay decimal", "010", 10},
    {"leading blank", " 3", 3},
    {"leading tabs", "\t\t7", 7},
    {"blanks and tabs mixed", " \t 5", 5},
    {"plus", "+2", 2},
    {"minus", "-17", -17},
    {"minus zero", "-0", 0},
    {"blank then sign", "  -4", -4},
    {"dollar hex", "$1F", 31},
    {"0x hex", "0x1f", 31},
    {"0X hex", "0X1F", 31},
    {"x hex", "x10", 16},
    {"X hex", "X10", 16},
    {"binary", "%101", 5},
    {"octal", "&17", 15},
    {"sign before prefix", "-$10", -16},
    {"plus before 0x", "+0x10", 16},
    {"int32 max", "2147483647", INT_MAX},
    {"int32 min", "-2147483648", INT_MIN},
    {"one past int32 max wraps", "2147483648", INT_MIN},
    {"uint32 max is -1", "4294967295", -1},
    {"2^32 keeps low bits", "4294967296", 0},
    {"2^32 + 5", "4294967301", 5},
    {"int64 max", "9223372036854775807", -1},
    {"int64 min", "-9223372036854775808", 0},
    {"hex sign bit", "$80000000", INT_MIN},
    {"hex all 64 bits", "$FFFFFFFFFFFFFFFF", -1},
    {"negated hex", "-0x1", -1},
    {"binary 64 ones", "%" + std::string(64, '1'), -1},
    {"octal 2^64-1", "&1777777777777777777777", -1},
    {"255 characters", std::string(254, '0') + "1", 1},
    {"255 with leading blanks", std::string(250, ' ') + "12345", 12345},
};

struct Rejection {
    std::string_view name;
    std::string text;
};

// Several rows lie one step past an accepted one. Blanks count towards the length, so 250 blanks
// and 5 digits convert, but 251 and 5 do not. Plain decimals end at the int64 limits, while
// prefixed numbers may fill all 64 bits: $FFFFFFFFFFFFFFFF converts and 9223372036854775808 is
// refused.
const Rejection rejections[] = {
    {"empty", ""},
    {"blank only", "   "},
    {"tab only", "\t"},
    {"trailing blank", "3 "},
    {"trailing tab", "3\t"},
    {"leading newline", "\n3"},
    {"decimal point", "3.0"},
    {"letters", "abc"},
    {"digits then letters", "12ab"},
    {"exponent", "1e3"},
    {"sign alone", "+"},
    {"minus alone", "-"},
    {"two signs", "+-1"},
    {"blank after sign", "- 1"},
    {"prefix alone $", "$"},
    {"prefix alone 0x", "0x"},
    {"prefix alone x", "x"},
    {"sign after prefix", "$-1"},
    {"blank after prefix", "0x 1"},
    {"not a hex digit", "$G"},
    {"not a binary digit", "%102"},
    {"not an octal digit", "&8"},
    {"0b is no prefix", "0b101"},
    {"two prefixes", "$0x1"},
    {"above int64", "9223372036854775808"},
    {"below int64", "-9223372036854775809"},
    {"twenty digits", "99999999999999999999"},
    {"hex over 64 bits", "0x10000000000000000"},
    {"binary 65 bits", "%1" + std::string(64, '0')},
    {"octal 2^64", "&2000000000000000000000"},
    {"256 characters", std::string(255, '0') + "1"},
    {"256 with leading blanks", std::string(251, ' ') + "12345"},
    {"non-ASCII", "3č"},
};

struct Message {
    std::string_view name;
    std::string text;
    std::string message;
};

// The text \" 3 \" fails because of its trailing blank, and the message still shows both blanks,
// so it must be built from the untouched input.
const Message messages[] = {
    {"letters", "abc", "\"abc\" is an invalid integer"},
    {"empty", "", "\"\" is an invalid integer"},
    {"blanks kept", " 3 ", "\" 3 \" is an invalid integer"},
    {"UTF-8 kept", "Počet", "\"Počet\" is an invalid integer"},
};

} // namespace

TEST_CASE("StrToInt converts")
{
    for (const Conversion &conversion : conversions) {
        // Shown only when a check in this pass of the loop fails, to tell which row it was.
        INFO(conversion.name);
        CHECK(StrToInt(conversion.text) == conversion.expected);
    }
}

TEST_CASE("StrToInt rejects")
{
    for (const Rejection &rejection : rejections) {
        INFO(rejection.name);
        CHECK_THROWS_AS(StrToInt(rejection.text), EConvertError);
    }
}

TEST_CASE("StrToInt's message quotes the whole text")
{
    for (const Message &message : messages) {
        INFO(message.name);
        try {
            StrToInt(message.text);
            // Reached only if the conversion returned. It records the failure without leaving the
            // loop, so the remaining rows are still checked.
            FAIL_CHECK("no error raised");
        } catch (const EConvertError &e) {
            CHECK(std::string(e.what()) == message.message);
        }
    }
}
