/*
 * Reads an integer in two stages: Parse strips blanks, sign and base prefix in that order and
 * converts the rest as 64 bits, then StrToInt keeps the low half. A failure travels as an empty
 * optional until StrToInt turns it into an exception quoting the text as given.
 */
#include "strtoint.h"

#include "exceptions.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

constexpr std::size_t maxTextLength = 255;

struct Base {
    int radix;
    std::size_t prefixLength;
};

Base BaseOf(std::string_view rest)
{
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        return {16, 2};
    // A lone sign leaves nothing here, and front() needs a character; from_chars then rejects the
    // empty text.
    if (rest.empty())
        return {10, 0};
    switch (rest.front()) {
    case '$':
    case 'x':
    case 'X':
        return {16, 1};
    case '%':
        return {2, 1};
    case '&':
        return {8, 1};
    default:
        return {10, 0};
    }
}

std::optional<std::int64_t> Parse(std::string_view text)
{
    if (text.size() > maxTextLength)
        return std::nullopt;
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = text.substr(start);

    // The sign comes before the prefix: "-$10" gives -16, while "$-10" fails.
    const bool negative = rest.front() == '-';
    if (negative || rest.front() == '+')
        rest.remove_prefix(1);

    const Base base = BaseOf(rest);
    rest.remove_prefix(base.prefixLength);

    // For an unsigned value from_chars takes digits only: no sign, no blank, not an empty text.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude, base.radix);
    if (error != std::errc() || end != rest.data() + rest.size())
        return std::nullopt;

    // A decimal number must fit the signed 64-bit range; other bases may use all 64 bits.
    constexpr std::uint64_t int64Max = INT64_MAX;
    // A minus sign allows one more, as the lowest value is -9223372036854775808.
    if (base.radix == 10 && magnitude > int64Max + (negative ? 1 : 0))
        return std::nullopt;
    // Negating while unsigned wraps instead of overflowing, even for that lowest value.
    const std::uint64_t bits = negative ? 0 - magnitude : magnitude;
    return static_cast<std::int64_t>(bits);
}

} // namespace

std::int32_t StrToInt(std::string_view text)
{
    const std::optional<std::int64_t> value = Parse(text);
    if (!value)
        throw EConvertError("\"" + std::string(text) + "\" is an invalid integer");
    // "$FFFFFFFF" gives -1 and "4294967297" gives 1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}
