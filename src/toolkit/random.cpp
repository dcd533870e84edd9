#include "random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937 &Generator()
{
    static std::mt19937 generator{0};
    return generator;
}

} // namespace

std::int32_t Random(std::int32_t range)
{
    if (range <= 0)
        return 0;
    return std::uniform_int_distribution<std::int32_t>(0, range - 1)(Generator());
}

void Randomize()
{
    // steady_clock counts from boot on Linux: the tick count.
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    SetRandSeed(static_cast<std::uint32_t>(ticks.count()));
}

void SetRandSeed(std::uint32_t seed)
{
    Generator().seed(seed);
}
