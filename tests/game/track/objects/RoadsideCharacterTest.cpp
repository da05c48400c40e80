/*
 * Builds roadside figures from a template in a real scene with physics and checks how they dance,
 * how their bones hang together and how a hit turns them into a ragdoll. The fixture owns the
 * scene and lays a road-tagged slab under the origin; its helpers add a figure or a sliding crate,
 * and the tests then advance time in fixed steps. Results are read from the figure's controller,
 * its animator's bones and the joint count of the shared physics world, so a leftover figure would
 * affect a later count in the same test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"
#include "game/track/TrackManager.h"
#include "game/track/content/CharacterBuilder.h"
#include "game/track/content/TrackLayers.h"
#include "game/track/objects/CharacterColissionController.h"
#include "game/track/objects/CharacterDanceAnimator.h"
#include "support/game/FakePlatform.h"

using GamePlay::TrackObjects::CharacterColissionController;
using GamePlay::TrackObjects::CharacterDanceAnimator;

namespace {

// Seconds per step, which turns step counts into time: 40 steps are 0.8 s, in which a crate at
// speed 12 covers 9.6 units.
constexpr float STEP = 0.02f;

class RoadsideCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneObject& ground = scene.CreateObject("Ground");
        ground.SetTag(GamePlay::Track::Content::TrackTags::ROAD);
        // The slab is 1 high and centred at -0.5, which puts its top face at y = 0.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().SetSize({60, 1, 60});
    }
    // With fixedDance at -1 the dance is left to be picked at creation; a value from 0 up pins it.
    // The parent matters when the figure has to belong to a certain track. The scene owns the
    // figure, so the returned reference ends with its scene object.
    CharacterColissionController& Dancer(int fixedDance = -1, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject& dancer = scene.Instantiate(
            Engine::MakeTemplate("Dancer",
                                 [fixedDance](Engine::SceneObject& root) {
                                     GamePlay::Track::Content::CharacterBuilder::Build(root, fixedDance, 11);
                                 }),
            parent);
        return *dancer.GetComponent<CharacterColissionController>();
    }
    // A crate sliding in from `x` along +x at `speed`.
    Engine::SceneObject& Crate(const std::string& tag, float x, float speed) {
        Engine::SceneObject& crate = scene.CreateObject("Crate");
        crate.SetTag(tag);
        // Centred at 1.2 and 1.4 high, the crate spans y 0.5 to 1.9 and clears the ground. Gravity
        // is off below so that it keeps this height and meets the figure at body level.
        crate.GetTransform().SetPosition({x, 1.2f, 0});
        auto& body = crate.AddComponent<Engine::Rigidbody>();
        body.mass = 800;
        body.useGravity = false;
        body.SetVelocity({speed, 0, 0});
        crate.AddComponent<Engine::BoxCollider>().SetSize({1.9f, 1.4f, 4});
        return crate;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(STEP);
        }
    }
    Engine::SceneObject& Bone(CharacterColissionController& c, int bone) { return *c.Animation->Bones[bone]; }

    TestSupport::FakePlatform platform;
    Engine::Scene scene;
    // Declared after the scene because its initialiser calls into it; members are built in
    // declaration order.
    Engine::PhysicsScene& physics = scene.Extension<Engine::PhysicsScene>();
};

TEST_F(RoadsideCharacterTest, AtCreationPicksADanceAnOutfitAndATurn) {
    // Several figures are made because one pick could fall inside the ranges by luck.
    for (int i = 0; i < 12; ++i) {
        CharacterColissionController& c = Dancer();
        EXPECT_GE(c.Animation->Dance_Id, 0);
        EXPECT_LT(c.Animation->Dance_Id, CharacterDanceAnimator::DANCE_COUNT);
        // The turn is a whole number of degrees from -8 to 7, which gives 16 possible values. The
        // angle is checked for closeness to its rounded value first, and the range uses the
        // rounded one, so a float result such as -8.00001 does not fail.
        const float yaw = glm::degrees(glm::eulerAngles(c.GetTransform().LocalRotation()).y);
        EXPECT_NEAR(yaw, std::round(yaw), 1e-3f);
        EXPECT_GE(std::round(yaw), -8.0f);
        EXPECT_LE(std::round(yaw), 7.0f);
        EXPECT_NE(std::find(c.SkinMeshes.begin(), c.SkinMeshes.end(), c.Skin->mesh), c.SkinMeshes.end());
    }
    EXPECT_EQ(Dancer(2).Animation->Dance_Id, 2) << "a template may pin its dance";
}

// A figure dances only on screen and only while the player's car of its track is near.
TEST_F(RoadsideCharacterTest, DancesWhileItsTracksPlayerCarIsNear) {
    // Nothing is rendered here, so the scene is told that it is drawn; the near case depends on
    // it.
    scene.SetDrawn(true);
    Engine::SceneObject& trackObject = scene.CreateObject("Track");
    auto& track = trackObject.AddComponent<GamePlay::Track::TrackManager>();
    Engine::SceneObject& car = scene.CreateObject("PlayerCar");
    track.PlayerCar = &car;
    // Parented to the track object, so the figure is tied to the track whose PlayerCar is moved
    // below.
    CharacterColissionController& dancer = Dancer(0, &trackObject);
    // Takes the world position of the bones, runs 0.2 s and reports whether one of them differs.
    // The comparison is exact: a figure at rest has to give back identical floats, and the
    // slightest movement counts as dancing.
    const auto BonesMove = [&] {
        std::vector<glm::vec3> before;
        for (const auto& bone : dancer.Animation->Bones) {
            before.push_back(bone->GetTransform().Position());
        }
        Steps(10);
        for (size_t i = 0; i < before.size(); ++i) {
            if (dancer.Animation->Bones[i]->GetTransform().Position() != before[i]) {
                return true;
            }
        }
        return false;
    };
    car.GetTransform().SetPosition({0, 0, CharacterDanceAnimator::DANCE_DISTANCE + 10});
    EXPECT_FALSE(BonesMove()) << "too far";
    car.GetTransform().SetPosition({0, 0, 10});
    EXPECT_TRUE(BonesMove()) << "near";
}

TEST_F(RoadsideCharacterTest, EveryDanceKeepsTheLimbsOnTheirJoints) {
    CharacterColissionController& c = Dancer();
    const auto& layout = CharacterDanceAnimator::Layout();
    for (int dance = 0; dance < CharacterDanceAnimator::DANCE_COUNT; ++dance) {
        c.Animation->Dance_Id = dance;
        // These are step lengths, not points in time: after a switch of dance the scene has
        // advanced by 0.1, then 0.47, then 1.27 s.
        for (float t : {0.1f, 0.37f, 0.8f}) {
            scene.Step(t);
            for (int i = 0; i < CharacterDanceAnimator::BONE_COUNT; ++i) {
                const int parent = layout[i].parent;
                // A negative parent marks the root bone, which hangs from no joint.
                if (parent < 0) {
                    continue;
                }
                const Engine::Transform& child = Bone(c, i).GetTransform();
                const Engine::Transform& up = Bone(c, parent).GetTransform();
                // Finds the joint twice, once from each bone: the pivot's offset from the bone's
                // centre is turned by the bone's rotation and added to its position. Unturned
                // bones resting at their centres would both yield the pivot itself. Local
                // positions are compared directly, so both bones must share one parent frame
                // instead of being nested.
                const glm::vec3 fromChild =
                    child.LocalPosition() + child.LocalRotation() * (layout[i].pivot - layout[i].centre);
                const glm::vec3 fromParent =
                    up.LocalPosition() + up.LocalRotation() * (layout[i].pivot - layout[parent].centre);
                EXPECT_LT(glm::distance(fromChild, fromParent), 1e-4f) << "dance " << dance << " bone " << i;
            }
        }
    }
    // The three dances are different movements.
    const auto pose = [](int dance) { return CharacterDanceAnimator::DancePose(dance, 0.3f); };
    EXPECT_GT(glm::length(pose(0).hipsOffset - pose(1).hipsOffset), 0.05f);
    // The absolute value makes a quaternion and its negative count as the same rotation. For unit
    // quaternions a dot below 0.99 means the arms are turned more than about 16 degrees apart.
    EXPECT_LT(std::abs(glm::dot(pose(1).turns[CharacterDanceAnimator::ArmLeft],
                                pose(2).turns[CharacterDanceAnimator::ArmLeft])),
              0.99f);
}

TEST_F(RoadsideCharacterTest, OnlyAHitByNonRoadFallsOver) {
    struct Case {
        const char* tag;
        bool falls;
    };
    for (const Case& hit : {Case{"road", false}, Case{"", true}}) {
        // Both cases use the same mass, speed and path, so the tag alone decides the outcome. In
        // 0.8 s the crate travels from -4 past the origin.
        CharacterColissionController& c = Dancer();
        Crate(hit.tag, -4, 12);
        Steps(40);
        EXPECT_EQ(c.IsRagdoll(), hit.falls) << "hit by '" << hit.tag << "'";
        // The animator must stop once the ragdoll takes over, or both would drive the same bones.
        EXPECT_EQ(c.Animation->Enabled(), !hit.falls);
        // Removes this figure before the next case puts another in its place.
        scene.Destroy(c.GetSceneObject());
        scene.EndFrame();
    }
}

TEST_F(RoadsideCharacterTest, TheRagDollIsJointedBonesThatFall) {
    CharacterColissionController& c = Dancer();
    Crate("", -4, 12);
    // The crate's leading face starts at -4 + 0.95 = -3.05 and would reach x = 0 after about 0.25
    // s, or 13 steps, so the hit lies well inside these 20.
    Steps(20);
    ASSERT_TRUE(c.IsRagdoll());
    EXPECT_EQ(c.GetComponent<Engine::Rigidbody>(), nullptr) << "its own body is gone";
    EXPECT_FALSE(c.GetComponent<Engine::BoxCollider>()->Enabled());
    // The bones form a tree, so there is one joint fewer than bones. The count covers the whole
    // physics world and fits because this test holds a single figure.
    EXPECT_EQ(physics.World().JointCount(), static_cast<size_t>(CharacterDanceAnimator::BONE_COUNT - 1));
    for (const auto& part : c.RagdollParts) {
        EXPECT_FALSE(part->IsKinematic());
    }
    Steps(150);
    // Knocked along +x and lying on the ground, still in one piece.
    const glm::vec3 head = Bone(c, CharacterDanceAnimator::Head).GetTransform().Position();
    const glm::vec3 hips = Bone(c, CharacterDanceAnimator::Hips).GetTransform().Position();
    EXPECT_GT(hips.x, 1.0f);
    EXPECT_LT(head.y, 1.2f);
    EXPECT_LT(glm::distance(head, hips), 2.0f);
    // A second knock changes nothing.
    const size_t joints = physics.World().JointCount();
    // Called directly on a figure that has already fallen: a repeated switch must not add a second
    // set of joints.
    c.SwitchToRagdoll();
    Steps(2);
    EXPECT_EQ(physics.World().JointCount(), joints);
}

}  // namespace
