/*
 * Pins down Random with fixed seeds: the bounds of its values, the same sequence after the same
 * seed, and 0 for a range of zero or less.
 */
#include "toolkit/random.h"

#include <doctest/doctest.h>

#include <set>
#include <vector>

TEST_CASE("Random stays within 0 .. range - 1")
{
    for (const int range : {1, 2, 475, 425, 0x1000000}) {
        CAPTURE(range);
        SetRandSeed(1);
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i)
            seen.insert(Random(range));
        CHECK(*seen.begin() >= 0);
        CHECK(*seen.rbegin() < range);
        // Small ranges show every value, the ends included.
        if (range <= 475) {
            // At most 475 values share 20000 draws, about 42 or more each, so a missing value
            // points to the generator and not to chance.
            CHECK(int(seen.size()) == range);
            CHECK(*seen.begin() == 0);
            CHECK(*seen.rbegin() == range - 1);
        }
    }
}

TEST_CASE("The same seed repeats the sequence")
{
    SetRandSeed(42);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(Random(1000));
    SetRandSeed(42);
    for (const int expected : first)
        CHECK(Random(1000) == expected);
}

TEST_CASE("A range without values gives 0")
{
    CHECK(Random(0) == 0);
    CHECK(Random(-5) == 0);
}
