/*
 * Plays races on autopilot and, in every callback from the race, compares the position of the main
 * camera with the box colliders then in the scene. The callback only gathers counters, which it
 * shares with the test body by reference; their limits are checked once Play has returned. That is
 * how a single bad frame is tolerated while two in a row fail. The same callback counts the frames
 * in which the shadow disc lies low enough under a grounded car.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "game/camera/CameraManager.h"
#include "game/cars/CarController.h"
#include "game/core/Managers.h"
#include "game/track/objects/BlobShadow.h"
#include "support/game/AutopilotRace.h"
#include "support/game/FakePlatform.h"

namespace {

using GamePlay::Cars::CarController;

// The point is taken into the box's own space first, so a turned box needs no special case. Bounds
// are inclusive: with a size of 2 and a centre of 0 on an axis, local values from -1 to 1 count as
// inside.
bool Inside(const Engine::BoxCollider& box, const glm::vec3& point) {
    const glm::vec3 local = box.GetTransform().InverseTransformPoint(point) - box.Center();
    return glm::all(glm::lessThanEqual(glm::abs(local), box.Size() * 0.5f));
}

// One enabled, fully opaque renderer is enough. An object without renderers is not solid, because
// any_of is false for an empty range.
bool DrawnSolid(const Engine::SceneObject& object) {
    const auto renderers = object.GetComponentsInChildren<Engine::MeshRenderer>();
    return std::any_of(renderers.begin(), renderers.end(), [](const Engine::MeshRenderer* r) {
        return r->IsActiveAndEnabled() && r->Color().w >= 1.0f;
    });
}

// Plays a real race and looks, every frame, at where the camera's lens is: inside no solid box that is
// still drawn solid for more than the one frame the fade needs to notice it.
class CameraSight : public ::testing::TestWithParam<int> {
protected:
    TestSupport::FakePlatform platform;
    TestSupport::AutopilotRace game;
};

TEST_P(CameraSight, LensNeverSitsInsideASolidObject) {
    // The fading and the shadows work for a drawn scene.
    game.GetScene().SetDrawn(true);
    std::vector<Engine::BoxCollider*> boxes;
    int framesInside = 0;
    int solidRun = 0;
    int longestSolidRun = 0;
    std::string worst;
    int shadowedFrames = 0;
    int frames = 0;
    const auto report = game.Play(GetParam(), [&](CarController& car) {
        const Engine::Transform* lens = Core::Managers::Cam()->MainCamTransform();
        // A failed ASSERT inside the lambda leaves only this callback; the race plays on and the
        // test is still marked as failed.
        ASSERT_NE(lens, nullptr);
        boxes.clear();
        for (Engine::SceneObject* root : game.GetScene().Roots()) {
            const auto found = root->GetComponentsInChildren<Engine::BoxCollider>();
            boxes.insert(boxes.end(), found.begin(), found.end());
        }
        bool solid = false;
        for (const Engine::BoxCollider* box : boxes) {
            if (box->IsActiveAndEnabled() && !box->IsTrigger() && Inside(*box, lens->Position())) {
                ++framesInside;
                if (DrawnSolid(box->GetSceneObject())) {
                    solid = true;
                    worst = box->GetSceneObject().Name();
                }
            }
        }
        // The run counts frames in a row with the lens in some solid box, even if the box changes;
        // one clear frame resets it.
        solidRun = solid ? solidRun + 1 : 0;
        longestSolidRun = std::max(longestSolidRun, solidRun);
        const auto* shadow = car.GetComponent<GamePlay::TrackObjects::BlobShadow>();
        ASSERT_NE(shadow, nullptr);
        const auto* disc = shadow->Disc()->GetComponent<Engine::MeshRenderer>();
        if (car.isGrounded() && disc->IsActiveAndEnabled() &&
            shadow->Disc()->GetTransform().Position().y < car.GetTransform().Position().y + 0.5f) {
            ++shadowedFrames;
        }
        ++frames;
    });
    ASSERT_FALSE(report.is_null());
    EXPECT_LE(longestSolidRun, 1) << "the lens sat inside " << worst << " drawn solid";
    // With no frames at all this compares 0 with 0 and fails, so an empty race cannot pass.
    EXPECT_GT(shadowedFrames, frames / 2) << "the car's shadow lies on the road under it";
    RecordProperty("framesInside", framesInside);
}

INSTANTIATE_TEST_SUITE_P(Races, CameraSight, ::testing::Values(10, 47));

}  // namespace
