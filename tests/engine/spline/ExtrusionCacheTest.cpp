/*
 * Checks the two promises a cache of extruded meshes rests on: its key changes when an input of
 * the mesh changes, and it doesn't keep a mesh alive by itself. The key tests change one input at
 * a time from a common base and compare keys without building a mesh. The lifetime test builds one
 * mesh, stores it and then drops the last outside reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "SplineShapes.h"
#include "engine/spline/ExtrusionCache.h"
#include "engine/spline/SplineMeshExtruder.h"

namespace Engine::Testing {
namespace {

// The base that each case changes in one place. The profile channel is added in the constructor,
// so cases can index channels[0] directly.
struct Inputs {
    Spline spline = StraightSpline(40.0f, 5);
    SplineMeshExtruder extruder;

    Inputs() { extruder.channels.push_back({FlatProfile(4), {8.0f, 1.0f}, 10}); }
};

// A key that missed one input would hand out a mesh built from other content.
TEST(ExtrusionCache, KeyChangesWithEveryInputThatShapesTheMesh) {
    struct Case {
        const char* change;
        std::function<void(Inputs&)> apply;
    };
    const Case cases[] = {
        {"a point moved by one ulp",
         [](Inputs& in) {
             // The smallest float above zero replaces x, while y and z stay put. A key that
             // rounded positions or compared them with a tolerance would miss it.
             in.spline.SetPointPosition(2, {std::nextafter(0.0f, 1.0f), 0.0f, 20.0f});
         }},
        {"a point's size", [](Inputs& in) { in.spline.SetPointSize(1, 1.5f); }},
        {"a point's normal",
         [](Inputs& in) {
             in.spline.SetPointNormal(1, {0.0f, 1.0f, 0.1f});
         }},
        {"the curve type", [](Inputs& in) { in.spline.SetType(SplineType::Linear); }},
        {"the placement",
         [](Inputs& in) {
             in.spline.SetTransform(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 1.0f}));
         }},
        {"a profile vertex", [](Inputs& in) { in.extruder.channels[0].profile.positions[3].y = 0.1f; }},
        {"a profile uv", [](Inputs& in) { in.extruder.channels[0].profile.uvs[0].x = 0.25f; }},
        {"the scale", [](Inputs& in) { in.extruder.channels[0].scale.y = 2.0f; }},
        {"the repeats", [](Inputs& in) { in.extruder.channels[0].repeatCount = 11; }},
        {"the offset", [](Inputs& in) { in.extruder.channels[0].offset.x = 0.5f; }},
        {"the clip", [](Inputs& in) { in.extruder.clipTo = 0.9; }},
        {"a skipped range",
         [](Inputs& in) {
             in.extruder.skipRanges.push_back({0.4, 0.5});
         }},
        {"uv continuation", [](Inputs& in) { in.extruder.continueUvs = false; }},
        {"a second channel", [](Inputs& in) { in.extruder.channels.push_back(in.extruder.channels[0]); }},
    };
    const Inputs base;
    const ExtrusionCache::Key baseKey = ExtrusionCache::KeyOf(base.spline, base.extruder);
    // Two separately built but equal inputs must give the same key, so it has to depend on content
    // and not on addresses.
    EXPECT_EQ(ExtrusionCache::KeyOf(Inputs().spline, Inputs().extruder), baseKey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Built anew for each case so that changes don't add up and hide a field the key ignores.
        Inputs changed;
        c.apply(changed);
        EXPECT_FALSE(ExtrusionCache::KeyOf(changed.spline, changed.extruder) == baseKey);
    }
}

TEST(ExtrusionCache, AMeshIsSharedWhileHeldAndForgottenWithItsLastUser) {
    ExtrusionCache cache;
    const Inputs in;
    auto mesh = std::make_shared<MeshData>();
    ASSERT_TRUE(in.extruder.Build(in.spline, *mesh));
    cache.Remember(ExtrusionCache::KeyOf(in.spline, in.extruder), mesh);

    EXPECT_EQ(cache.Find(ExtrusionCache::KeyOf(in.spline, in.extruder)), mesh);
    EXPECT_EQ(cache.LiveCount(), 1u);
    // Drops the last owner. The cache must hold the mesh weakly, so the same key now finds null
    // and the live count falls from 1 to 0.
    mesh.reset();
    EXPECT_EQ(cache.Find(ExtrusionCache::KeyOf(in.spline, in.extruder)), nullptr);
    EXPECT_EQ(cache.LiveCount(), 0u);
}

}  // namespace
}  // namespace Engine::Testing
