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
    // A seed that differs from run to run: the steady clock's milliseconds, a tick count (from the
    // system's start on Linux and Windows, from the page's on the web).
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    SetRandSeed(static_cast<std::uint32_t>(ticks.count()));
}

void SetRandSeed(std::uint32_t seed)
{
    Generator().seed(seed);
}
