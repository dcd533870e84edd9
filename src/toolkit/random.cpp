#include "random.h"

#include <chrono>
#include <random>

namespace {

struct Generator {
    std::uint32_t seed = 0;
    std::mt19937 engine{0};
};

Generator &TheGenerator()
{
    static Generator generator;
    return generator;
}

} // namespace

std::int32_t Random(std::int32_t range)
{
    if (range <= 0)
        return 0;
    return std::uniform_int_distribution<std::int32_t>(0, range - 1)(TheGenerator().engine);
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
    TheGenerator().seed = seed;
    TheGenerator().engine.seed(seed);
}

std::uint32_t RandSeed()
{
    return TheGenerator().seed;
}
