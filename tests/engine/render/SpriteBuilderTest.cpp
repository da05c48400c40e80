/*
 * Checks the quads that particles become for a fixed camera: six vertices for a drawn particle,
 * none for a hidden one. The camera is level and looks down +z, so x and y of a vertex read as
 * screen directions and z as depth. Fading is read from the alpha in `color.w`, and streaks from
 * the extent of the vertices.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteBuilder.h"

namespace Engine {
namespace {

// A camera at the origin looking down +z, level: right +x, up +y.
constexpr glm::vec3 EYE{0, 0, 0};
constexpr glm::vec3 RIGHT{1, 0, 0};
constexpr glm::vec3 UP{0, 1, 0};

std::vector<SpriteVertex> Build(const Particle& particle) {
    std::vector<SpriteVertex> out;
    SpriteBuilder::AddParticles({particle}, EYE, RIGHT, UP, nullptr, out);
    return out;
}

// With a lifetime of 1, the age is also the share of life gone: 0.9 is nine tenths through.
Particle Puff(const glm::vec3& position, float age = 0) {
    Particle p;
    p.position = position;
    p.size = 3;
    p.endSizeScale = 2;
    p.lifetime = 1;
    p.age = age;
    return p;
}

TEST(SpriteBuilderTest, PuffStandsOnItsPositionAndThinsOutWithAge) {
    // Starts above any alpha expected here, so the first age passes; after that each must be
    // strictly fainter than the one before.
    float alpha = 2;
    for (const float age : {0.0f, 0.3f, 0.6f, 0.9f}) {
        const std::vector<SpriteVertex> quad = Build(Puff({0, 0, 30}, age));
        ASSERT_EQ(quad.size(), 6u) << "at age " << age;
        const auto lowest = std::min_element(quad.begin(), quad.end(), [](const auto& a, const auto& b) {
            return a.position.y < b.position.y;
        });
        EXPECT_NEAR(lowest->position.y, 0, 1e-4f) << "the ground under it is never cut, at age " << age;
        EXPECT_LT(quad[0].color.w, alpha) << "at age " << age;
        alpha = quad[0].color.w;
    }
}

TEST(SpriteBuilderTest, PuffFadesBeforeItReachesTheCamera) {
    EXPECT_TRUE(Build(Puff({0, 0, 1})).empty()) << "within its own size of the camera: not drawn";
    EXPECT_TRUE(Build(Puff({0, 0, -4})).empty()) << "behind the camera";
    // At 4 units the puff is just beyond its own size of 3, so it is drawn but already faded.
    const float near = Build(Puff({0, 0, 4}))[0].color.w;
    const float far = Build(Puff({0, 0, 30}))[0].color.w;
    EXPECT_LT(near, far);
    EXPECT_FLOAT_EQ(far, 1.0f);
}

// The camera follows a car 30 units ahead: a puff between them thins out, one off to the side or
// beyond the car does not.
TEST(SpriteBuilderTest, PuffOnTheSightLineThinsOutSoTheTargetShowsThrough) {
    constexpr glm::vec3 target{0, 1.5f, 30};
    struct Case {
        const char* where;
        glm::vec3 position;
        float most;
        float least;
    };
    // The sight line climbs from the eye to y 1.5 at z 30, so at z 20 it passes 1 unit above the
    // first puff's foot.
    for (const Case& c : {Case{"on the line", {0, 0, 20}, SpriteBuilder::SIGHT_KEEP + 0.01f, 0.0f},
                          Case{"well to the side", {12, 0, 20}, 1.0f, 1.0f},
                          Case{"beyond the target", {0, 0, 40}, 1.0f, 1.0f}}) {
        // The same puff without a target; dividing by its alpha cancels the other fading and
        // leaves only the sight line's share.
        const float plain = Build(Puff(c.position))[0].color.w;
        std::vector<SpriteVertex> out;
        SpriteBuilder::AddParticles({Puff(c.position)}, EYE, RIGHT, UP, &target, out);
        ASSERT_EQ(out.size(), 6u) << c.where;
        const float share = out[0].color.w / plain;
        EXPECT_LE(share, c.most) << c.where;
        EXPECT_GE(share, c.least) << c.where;
        EXPECT_GE(share, SpriteBuilder::SIGHT_KEEP - 1e-4f) << c.where << ": the cloud never vanishes";
    }
}

TEST(SpriteBuilderTest, FastShrinkingParticleIsAStreakBackAlongItsMotion) {
    Particle spark;
    spark.position = {0, 0, 30};
    spark.velocity = {0, 20, 5};
    spark.size = 0.4f;
    spark.endSizeScale = 0.3f;
    const std::vector<SpriteVertex> quad = Build(spark);
    ASSERT_EQ(quad.size(), 6u);
    // The bounds start inside out, so the first vertex sets both.
    glm::vec3 min(1e9f);
    glm::vec3 max(-1e9f);
    for (const SpriteVertex& v : quad) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
    EXPECT_GT(max.y - min.y, 2 * (max.x - min.x)) << "long along its motion on screen, thin across";
    EXPECT_NEAR(max.y, spark.position.y + spark.size * 0.5f, 1e-4f) << "its head is the spark";
    EXPECT_LT(min.y, spark.position.y - 0.5f) << "its tail trails behind";
    spark.trailSeconds *= 4;
    float longer = 1e9f;
    for (const SpriteVertex& v : Build(spark)) {
        longer = std::min(longer, v.position.y);
    }
    // Measured from the spark's position, not from its head half a size further on. Four times the
    // seconds gives four times the reach only while the tail has no fixed length added.
    EXPECT_NEAR(spark.position.y - longer, 4 * (spark.position.y - min.y), 1e-3f)
        << "the tail reaches back over the spark's travel in its trail's seconds";
}

}  // namespace
}  // namespace Engine
