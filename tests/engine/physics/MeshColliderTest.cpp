/*
 * Checks triangle meshes as collision shapes: bodies resting and sliding on them without catching
 * on seams, compound parts that pass meshes on chosen layers, sharing of built meshes through
 * TriangleMeshCache, and refusal of unusable mesh data. The resting tests lay out a flat strip at
 * height 0, add a body, step the world and compare the body's height with the one its shape should
 * rest at. The slide and part-passing tests are parameterised, so a new shape or layer case is
 * added as a value rather than as a test.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "PhysicsFixtures.h"
#include "engine/core/Log.h"
#include "engine/physics/TriangleMeshCache.h"

namespace Engine {
namespace {

using Testing::STEP;

// Mass has to be zeroed for a road that stays put: a def left at its default makes a dynamic body,
// which DynamicMeshBodyCollidesAsItsHull relies on.
BodyId AddRoad(PhysicsWorld& world, const MeshData& road) {
    BodyDef def;
    def.shape = ShapeDef::Mesh(road);
    def.mass = 0.0f;
    return world.CreateBody(def);
}

TEST(MeshCollider, BoxSettlesOnStripAndStaysPut) {
    PhysicsWorld world;
    const MeshData road = Testing::FlatStrip(20, 20, 0.5f, -5.0f, -5.0f);
    ASSERT_TRUE(world.IsValid(AddRoad(world, road)));
    // Off-centre so its corners sit on triangle seams.
    const BodyId box = world.CreateBody(Testing::DynamicBox({0.25f, 0.6f, 0.25f}));

    for (int i = 0; i < 100; ++i) {
        world.Step(STEP);
    }
    // The reference for the whole second loop. Measuring from one fixed point rather than from the
    // previous step lets a slow creep add up until it fails.
    const glm::vec3 settled = world.GetPosition(box);
    EXPECT_NEAR(settled.y, 0.5f, 0.02f);
    for (int i = 0; i < 300; ++i) {
        world.Step(STEP);
        ASSERT_LT(glm::length(world.GetPosition(box) - settled), 1e-3f) << "step " << i;
        ASSERT_LT(glm::length(world.GetLinearVelocity(box)), 0.05f) << "step " << i;
    }
}

struct SlideCase {
    const char* name;
    ShapeDef shape;
    glm::quat rotation;
    glm::vec3 velocity;
};

const glm::quat UPRIGHT(1.0f, 0.0f, 0.0f, 0.0f);
const glm::quat YAWED = glm::angleAxis(0.5f, glm::vec3(0.0f, 1.0f, 0.0f));
// A quarter turn about z lays the capsule along x, so its centre rests at its radius of 0.5 like
// the other shapes.
const glm::quat ON_ITS_SIDE = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
const ShapeDef CUBE = ShapeDef::Box(glm::vec3(0.5f));

class MeshColliderSlide : public ::testing::TestWithParam<SlideCase> {};

// The car sets its horizontal velocity every step and leaves the vertical one to the physics, so a
// catch on a seam between road triangles, or a lost contact, shows up as vertical speed.
TEST_P(MeshColliderSlide, BodyDrivenAcrossManyTrianglesNeverHops) {
    const SlideCase& c = GetParam();
    PhysicsWorld world;
    // 120 cells of 0.5 span -30 to 30. From about -25 that leaves 55 units ahead in x and z, more
    // than the 30 the slide has to cover.
    const MeshData road = Testing::FlatStrip(120, 120, 0.5f, -30.0f, -30.0f);
    AddRoad(world, road);
    BodyDef def;
    def.shape = c.shape;
    def.rotation = c.rotation;
    // Off the grid lines: a side face lying exactly over a seam parallel to the motion makes
    // Bullet's closest-point search misjudge the gap now and then, which a car practically never meets.
    def.position = {-25.1f, 0.5f, -25.2f};
    // With rotation locked, a body cannot tip or roll, so its centre height and vertical speed
    // show hops alone.
    def.angularFactor = glm::vec3(0.0f);
    const BodyId body = world.CreateBody(def);
    for (int i = 0; i < 30; ++i) {
        world.Step(STEP);
    }
    const glm::vec3 start = world.GetPosition(body);

    float worstVertical = 0.0f;
    float highest = start.y;
    for (int i = 0; i < 100; ++i) {
        // The vertical speed is read back and written unchanged. Writing 0 would erase the very
        // hop this test looks for.
        world.SetLinearVelocity(body, {c.velocity.x, world.GetLinearVelocity(body).y, c.velocity.z});
        world.Step(STEP);
        worstVertical = std::max(worstVertical, std::abs(world.GetLinearVelocity(body).y));
        highest = std::max(highest, world.GetPosition(body).y);
    }
    EXPECT_NEAR(start.y, 0.5f, 0.01f) << "it should rest on the road";
    EXPECT_GT(glm::length(world.GetPosition(body) - start), 30.0f) << "it should have slid, not stuck";
    EXPECT_LT(worstVertical, 0.05f);
    EXPECT_LT(highest - start.y, 0.005f);
}

// Each shape has to reach 0.5 below its centre, as the test checks for a resting height of 0.5.
// The compound does: its lower box is centred at -0.25 and has a half height of 0.25. The names
// become test names, which gtest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ShapesAndHeadings, MeshColliderSlide,
    ::testing::Values(
        SlideCase{"BoxAlongX", CUBE, UPRIGHT, {20.0f, 0.0f, 0.0f}},
        SlideCase{"BoxAlongZ", CUBE, UPRIGHT, {0.0f, 0.0f, 20.0f}},
        SlideCase{"BoxDiagonal", CUBE, UPRIGHT, {14.0f, 0.0f, 14.0f}},
        SlideCase{"YawedBoxAcrossSeams", CUBE, YAWED, {18.0f, 0.0f, 7.0f}},
        SlideCase{"CapsuleOnItsSide", ShapeDef::Capsule(0.5f, 2.0f), ON_ITS_SIDE, {20.0f, 0.0f, 0.0f}},
        SlideCase{"CompoundOfBoxes",
                  ShapeDef::Compound({ShapeDef::Box({0.5f, 0.25f, 1.0f}).At({0.0f, -0.25f, 0.0f}),
                                      ShapeDef::Box({0.4f, 0.25f, 0.5f}).At({0.0f, 0.25f, 0.0f})}),
                  UPRIGHT,
                  {20.0f, 0.0f, 3.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PassCase {
    const char* name;
    int floorLayer;
    bool floorIsMesh;
    float restingHeight;
};

// A ball carries the body; a box part hangs 0.5 below it and passes meshes on layer 3 only. Where the
// box passes, the body rests on the ball (centre 0.5 up); elsewhere on the box (centre 1.5 up).
class CompoundPartPassing : public ::testing::TestWithParam<PassCase> {};

TEST_P(CompoundPartPassing, PartMeetsOnlyWhatItDoesNotPass) {
    const PassCase& c = GetParam();
    PhysicsWorld world;
    const MeshData floorMesh = Testing::FlatStrip(10, 10, 1.0f, -5.0f, -5.0f);
    BodyDef floor = c.floorIsMesh ? BodyDef{} : Testing::Ground(c.floorLayer);
    if (c.floorIsMesh) {
        floor.shape = ShapeDef::Mesh(floorMesh);
        floor.mass = 0.0f;
        floor.layer = c.floorLayer;
    }
    ASSERT_TRUE(world.IsValid(world.CreateBody(floor)));

    ShapeDef hanging = ShapeDef::Box(glm::vec3(0.5f)).At({0.0f, -1.0f, 0.0f});
    hanging.passesMeshLayers = 1u << 3;
    BodyDef def;
    def.shape = ShapeDef::Compound({ShapeDef::Sphere(0.5f), hanging});
    // The lowest point, the box's underside, is 1.5 below the centre, so from height 3 no part
    // starts inside the floor.
    def.position = {0.0f, 3.0f, 0.0f};
    def.angularFactor = glm::vec3(0.0f);
    const BodyId body = world.CreateBody(def);
    for (int i = 0; i < 200; ++i) {
        world.Step(STEP);
    }
    EXPECT_NEAR(world.GetPosition(body).y, c.restingHeight, 0.05f);
}

// The third case shows that layer 3 alone is not enough: a box floor on it still stops the part,
// since only meshes are passed.
INSTANTIATE_TEST_SUITE_P(Cases, CompoundPartPassing,
                         ::testing::Values(PassCase{"MeshOnPassedLayer", 3, true, 0.5f},
                                           PassCase{"MeshOnOtherLayer", 4, true, 1.5f},
                                           PassCase{"BoxOnPassedLayer", 3, false, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A rebuilt track brings back the same meshes: they are built once and shared, compared bit for bit.
TEST(MeshCollider, SameTrianglesShareOneBuildUntilTheLastUserGoes) {
    // A cache of its own, so counts start at 0 whatever meshes other tests hold in the shared
    // Instance.
    TriangleMeshCache cache;
    const MeshData road = Testing::FlatStrip(4, 4, 1.0f);
    MeshData nudged = road;
    nudged.positions[7].y += 1e-6f;
    std::shared_ptr<SharedTriangleMesh> first = cache.Get(road, true);
    EXPECT_EQ(cache.Get(MeshData(road), true), first) << "an equal copy finds the same build";
    EXPECT_NE(cache.Get(road, false), first) << "seam data is part of what is shared";
    EXPECT_NE(cache.Get(nudged, true), first);
    // The pointers returned for the other two were temporaries and died with their statements. The
    // cache itself therefore must not keep a mesh alive; first is the only owner left.
    EXPECT_EQ(cache.LiveCount(), 1u) << "the others had no user left";
    first.reset();
    EXPECT_EQ(cache.LiveCount(), 0u);
}

// The layer a mesh's body is on rides on its shape, so bodies sharing a mesh must not share a shape:
// the twin on another layer would change what the first one lets pass.
TEST(MeshCollider, BodiesOfOneMeshKeepTheirOwnLayers) {
    PhysicsWorld world;
    // Instance is shared by the whole process, so the check is on growth from here: two bodies,
    // one new mesh.
    const size_t before = TriangleMeshCache::Instance().LiveCount();
    const MeshData floorMesh = Testing::FlatStrip(10, 10, 1.0f, -5.0f, -5.0f);
    BodyDef floor;
    floor.shape = ShapeDef::Mesh(floorMesh);
    floor.mass = 0.0f;
    floor.layer = 3;
    world.CreateBody(floor);
    floor.layer = 4;
    // The twin floor is 100 away and both are 10 wide, so each falling body meets one floor only.
    floor.position = {100.0f, 0.0f, 0.0f};
    world.CreateBody(floor);
    EXPECT_EQ(TriangleMeshCache::Instance().LiveCount(), before + 1);

    ShapeDef hanging = ShapeDef::Box(glm::vec3(0.5f)).At({0.0f, -1.0f, 0.0f});
    hanging.passesMeshLayers = 1u << 3;
    BodyDef def;
    def.shape = ShapeDef::Compound({ShapeDef::Sphere(0.5f), hanging});
    def.angularFactor = glm::vec3(0.0f);
    def.position = {0.0f, 3.0f, 0.0f};
    const BodyId onPassed = world.CreateBody(def);
    def.position = {100.0f, 3.0f, 0.0f};
    const BodyId onTwin = world.CreateBody(def);
    for (int i = 0; i < 200; ++i) {
        world.Step(STEP);
    }
    EXPECT_NEAR(world.GetPosition(onPassed).y, 0.5f, 0.05f) << "the box passes layer 3";
    EXPECT_NEAR(world.GetPosition(onTwin).y, 1.5f, 0.05f) << "the box meets layer 4";
}

// The plate is flat, so resting on the ground puts its centre near height 0. The default mass is
// what makes the body dynamic.
TEST(MeshCollider, DynamicMeshBodyCollidesAsItsHull) {
    PhysicsWorld world;
    world.CreateBody(Testing::Ground());
    const MeshData plate = Testing::FlatStrip(2, 2, 1.0f, -1.0f, -1.0f);
    BodyDef def;
    def.shape = ShapeDef::Mesh(plate);
    def.position = {0.0f, 1.0f, 0.0f};
    const BodyId body = world.CreateBody(def);
    for (int i = 0; i < 150; ++i) {
        world.Step(STEP);
    }
    EXPECT_NEAR(world.GetPosition(body).y, 0.0f, 0.1f);
}

struct BadShapeCase {
    const char* name;
    MeshData mesh;
    const char* expected;
};

TEST(MeshCollider, UnusableShapesAreRefusedWithAReason) {
    MeshData outOfRange = Testing::FlatStrip(1, 1, 1.0f);
    outOfRange.indices[4] = 99;
    MeshData ragged = Testing::FlatStrip(1, 1, 1.0f);
    ragged.indices.pop_back();
    const std::vector<BadShapeCase> cases = {
        {"index out of range", outOfRange, "99"},
        {"indices not in threes", ragged, "mesh shape"},
        {"no triangles", MeshData{}, "no triangles"},
    };
    for (const BadShapeCase& c : cases) {
        std::vector<std::string> lines;
        // Installed before the world is built, so whatever is logged from here on counts towards
        // the one line expected.
        Log::SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
        PhysicsWorld world;
        BodyDef def;
        def.shape = ShapeDef::Mesh(c.mesh);
        def.mass = 0.0f;
        // A marker to find in the log: the message must name the body that was refused.
        def.userData = 77;
        EXPECT_FALSE(world.IsValid(world.CreateBody(def))) << c.name;
        EXPECT_EQ(world.BodyCount(), 0u) << c.name;
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.expected), std::string::npos) << c.name << ": " << lines[0];
        EXPECT_NE(lines[0].find("77"), std::string::npos) << c.name << ": " << lines[0];
        Log::SetSink({});
    }
}

}  // namespace
}  // namespace Engine
