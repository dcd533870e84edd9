#pragma once

// A slow conversion written straight from the rules, for checking the real one against:
// the digits build an exact binary number of any length, and only then are the limits
// and the low 32 bits applied.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace reference {

inline int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// bits, least significant first: number = number * base + digit
inline void MultiplyAdd(std::vector<int> &bits, int base, int digit)
{
    int carry = digit;
    for (int &bit : bits) {
        const int value = bit * base + carry;
        bit = value % 2;
        carry = value / 2;
    }
    while (carry > 0) {
        bits.push_back(carry % 2);
        carry /= 2;
    }
}

inline std::optional<std::int32_t> StrToInt(std::string_view text)
{
    if (text.size() > 255)
        return std::nullopt;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        i += 2;
    } else if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X")) {
        base = 16;
        i += 1;
    } else if (rest.starts_with("%")) {
        base = 2;
        i += 1;
    } else if (rest.starts_with("&")) {
        base = 8;
        i += 1;
    }
    if (i == text.size())
        return std::nullopt;

    std::vector<int> bits;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit >= base)
            return std::nullopt;
        MultiplyAdd(bits, base, digit);
    }
    while (!bits.empty() && bits.back() == 0)
        bits.pop_back();

    const std::size_t length = bits.size(); // the number is below 2^length
    if (length > 64)
        return std::nullopt;
    if (base == 10 && length == 64) {
        // Only -2^63 fits: the top bit alone.
        const bool powerOfTwo = std::count(bits.begin(), bits.end(), 1) == 1;
        if (!(negative && powerOfTwo))
            return std::nullopt;
    }

    std::uint32_t low = 0;
    for (std::size_t b = 0; b < 32 && b < bits.size(); ++b)
        low |= std::uint32_t(bits[b]) << b;
    if (negative)
        low = ~low + 1;
    return static_cast<std::int32_t>(low);
}

} // namespace reference
