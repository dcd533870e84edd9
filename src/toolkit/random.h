#pragma once

#include <cstdint>

// One pseudo-random generator for the whole program.

// A uniform integer from 0 to range - 1; 0 when range is not positive.
std::int32_t Random(std::int32_t range);

// Reseeds the generator from the system's millisecond tick count.
void Randomize();

// Reseeds the generator with a known seed, so that a sequence can be repeated.
void SetRandSeed(std::uint32_t seed);
