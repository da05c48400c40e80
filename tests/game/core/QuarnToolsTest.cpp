/*
 * Checks the shared helpers for shuffled indices, random picks with exclusions and distance text.
 * Random cases are seeded, so each run draws the same values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "game/core/QuarnTools.h"

using Core::QuarnTools;

namespace {

TEST(QuarnToolsTest, ShuffleIsAPermutation) {
    Engine::Random::Seed(3);
    EXPECT_TRUE(QuarnTools::Shuffle(0).empty());
    EXPECT_EQ(QuarnTools::Shuffle(1), std::vector<int>{0});
    std::vector<int> a = QuarnTools::Shuffle(299);
    // Once sorted, a permutation of 0 to 298 has each value at its own index, so a duplicate or a
    // gap shows up.
    std::sort(a.begin(), a.end());
    for (int i = 0; i < 299; ++i) {
        ASSERT_EQ(a[static_cast<size_t>(i)], i);
    }
}

TEST(QuarnToolsTest, RandomWithoutNumberAvoidsExclusions) {
    Engine::Random::Seed(5);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(QuarnTools::GetRandomWithoutNumber(0, 3, 1, -1));
    }
    // The upper bound 3 is never drawn and 1 is excluded. The -1 lies outside the range and so
    // excludes nothing.
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
    EXPECT_EQ(QuarnTools::GetRandomWithoutNumber(4, 6, 4, -1), 5);
}

TEST(QuarnToolsTest, DistanceText) {
    struct Case {
        float distance;
        bool metres;
        const char* text;
    };
    // Rounding comes before grouping: 999.5 becomes 1000 and only then gains its comma.
    const Case cases[] = {
        {12.6f, true, "13m"},     {12.4f, false, "12"},          {0, true, "0m"},
        {999.5f, true, "1,000m"}, {1234567, false, "1,234,567"}, {-1500, true, "-1,500m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuarnTools::GetDistanceString(c.distance, c.metres), c.text);
    }
}

}  // namespace
