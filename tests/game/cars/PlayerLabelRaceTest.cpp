#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/TextLabel.h"
#include "game/cars/CarController.h"
#include "game/cars/PlayerLabelController.h"
#include "game/cars/PositionController.h"
#include "support/game/AutopilotRace.h"
#include "support/game/FakePlatform.h"

namespace {

using GamePlay::Cars::CarController;

/// Where `world` lands on a portrait phone screen, in screen heights from its centre; none behind the
/// camera.
std::optional<glm::vec2> OnScreen(const Engine::Camera& camera, const glm::vec3& world) {
    constexpr float aspect = 1080.0f / 1920.0f;
    const glm::vec4 clip = camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * glm::vec4(world, 1.0f);
    if (clip.w <= 0) {
        return std::nullopt;
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2(ndc.x * aspect, ndc.y) * 0.5f;
}

// The player's place reads as its own car's: all race long it stands right by the car on screen, not
// off towards the horizon, and outranks the names of bots around it.
TEST(PlayerLabelRace, PlayersPlaceStaysByTheCar) {
    TestSupport::FakePlatform platform;
    TestSupport::AutopilotRace game;
    float farthest = 0;
    int shown = 0;
    game.Play(21, [&](CarController& car) {
        const GamePlay::PositionController* data = car.RaceData();
        const GamePlay::Cars::PlayerLabelController* info = data ? data->PlayerInfo.Get() : nullptr;
        const Engine::Camera* camera = Engine::Camera::Main(game.GetScene());
        if (!info || !camera || !info->GetSceneObject().ActiveInHierarchy() || !info->PlaceLabel ||
            !info->PlaceLabel->GetSceneObject().ActiveInHierarchy()) {
            return;
        }
        // Before the race the label is not yet the player's, and an empty one draws nothing.
        if (!info->isPlayer || info->PlaceLabel->text.empty()) {
            return;
        }
        EXPECT_GT(info->PlaceLabel->priority, 0);
        const auto label = OnScreen(*camera, info->PlaceLabel->GetTransform().Position());
        const auto body = OnScreen(*camera, car.GetTransform().Position());
        if (label && body) {
            farthest = std::max(farthest, glm::distance(*label, *body));
            ++shown;
        }
    });
    EXPECT_GT(shown, 60 * 10) << "the place shows for most of the race";
    EXPECT_LT(farthest, 0.13f) << "screen heights between the place and the car";
}

}  // namespace
