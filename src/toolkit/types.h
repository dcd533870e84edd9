#pragma once

#include <algorithm>
#include <cstdint>

// Colours are 0x00BBGGRR: red in the low byte, blue in the third, top byte 0.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

struct TPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

// Right and Bottom lie just outside: the rectangle spans Left .. Right-1, Top .. Bottom-1.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TRect &, const TRect &) = default;
};

inline TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return {left, top, right, bottom};
}

inline bool Empty(const TRect &rect)
{
    return rect.Left >= rect.Right || rect.Top >= rect.Bottom;
}

// The smallest rectangle holding both.
inline TRect Union(const TRect &a, const TRect &b)
{
    if (Empty(a))
        return b;
    if (Empty(b))
        return a;
    return Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom));
}
