/*
 * Checks that a shake keeps within its strength, returns to its start and repeats for the same
 * seed. RecordShake plays a whole shake on a manager of its own and returns each position written,
 * which the tween tests then compare. The noise test samples ShakeNoise without a tween.
 */
#include "engine/tween/ShakeTrack.h"

#include "engine/tween/TweenManager.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

std::vector<glm::vec3> RecordShake(uint32_t seed) {
    TweenManager tweens;
    const glm::vec3 start(5.0f, 0.0f, -2.0f);
    glm::vec3 position = start;
    std::vector<glm::vec3> seen;
    tweens.Shake<glm::vec3>([&] { return position; },
                            [&](glm::vec3 p) {
                                position = p;
                                seen.push_back(p);
                            },
                            glm::vec3(1.0f, 0.5f, 0.0f), 1.0f, 12, seed);
    // 64 updates of 1/32 s make 2 s, twice the duration, so the last entry recorded is the resting
    // position.
    for (int i = 0; i < 64; ++i) {
        tweens.Update(1.0f / 32.0f, 1.0f / 32.0f);
    }
    return seen;
}

TEST(ShakeTween, StaysWithinTheStrengthAndEndsAtTheStart) {
    const std::vector<glm::vec3> seen = RecordShake(7);
    ASSERT_FALSE(seen.empty());
    bool moved = false;
    for (const glm::vec3& p : seen) {
        EXPECT_LE(std::abs(p.x - 5.0f), 1.0f);
        EXPECT_LE(std::abs(p.y), 0.5f);
        // The strength on z is 0, so this axis must not move even by a rounding error.
        EXPECT_EQ(p.z, -2.0f);
        moved = moved || p.x != 5.0f;
    }
    // Without this, a shake that never left its start would pass the bounds above.
    EXPECT_TRUE(moved);
    EXPECT_EQ(seen.back(), glm::vec3(5.0f, 0.0f, -2.0f));
}

TEST(ShakeTween, SameSeedSameShake) {
    EXPECT_EQ(RecordShake(3), RecordShake(3));
    EXPECT_NE(RecordShake(3), RecordShake(4));
}

TEST(ShakeNoise, CoversMinusOneToOne) {
    float lowest = 1.0f;
    float highest = -1.0f;
    for (uint32_t i = 0; i < 1000; ++i) {
        const float n = ShakeNoise(1, i, 0);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    EXPECT_GE(lowest, -1.0f);
    EXPECT_LE(highest, 1.0f);
    // The range must also be nearly filled; noise that stayed between 0 and 1 would pass the two
    // checks before this.
    EXPECT_LT(lowest, -0.9f);
    EXPECT_GT(highest, 0.9f);
}

}  // namespace
}  // namespace Engine
