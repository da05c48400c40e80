/*
 * Lays prefabs out on concentric rings under one holder object, coins first and then cones. Both
 * kinds go through OnRing with an index times deltaAngle, a field the two passes share, so the
 * coin pass has to finish before the cone pass overwrites it.
 */
#include "game/track/CircleOfCoinsController.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/ABTesting.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/core/PrefabsManager.h"

namespace GamePlay::Track {
namespace {

constexpr float COIN_LIFT = 0.5f;

glm::vec3 OnRing(float radius, float degrees) {
    const float a = glm::radians(degrees);
    return glm::vec3(radius * std::cos(a), 0, radius * std::sin(a));
}

// The member pointer lets coins and cones share one null check on the manager.
Engine::TemplateRef Prefab(Engine::TemplateRef Core::PrefabsManager::*field) {
    const Core::PrefabsManager* prefabs = Core::Managers::Prefabs();
    return prefabs ? prefabs->*field : nullptr;
}

}  // namespace

void CircleOfCoinsController::CreateCoins() {
    Engine::SceneObject& holder = GetScene().CreateObject("Coins", &GetSceneObject());
    // Centres the holder on this object, so ring positions can be plain local offsets.
    holder.GetTransform().SetLocalPosition(glm::vec3(0));
    CoinsTransform = &holder;
    // Guards the division; with no coins the holder is still made, because the cones need it as
    // parent.
    if (coinsCount > 0) {
        deltaAngle = 360.0f / static_cast<float>(coinsCount);
        for (int i = 0; i < coinsCount; ++i) {
            for (int j = 1; j <= coinsLayersCount; ++j) {
                // With 12 coins, 2 layers, radius 5 and radiusShift 1, coins stand 30 degrees
                // apart on rings of radius 6 and 7, 24 in total.
                AddCoin(i, radiusShift * static_cast<float>(j));
            }
        }
    }
    if (UseCones) {
        CreateCones();
    }
}

void CircleOfCoinsController::AddCoin(int i, float shift) {
    Engine::SceneObject& coin =
        GetScene().Instantiate(Prefab(&Core::PrefabsManager::CoinPrefab), CoinsTransform.Get());
    if (Core::ABTesting::CAMERA_VIEW_3RD) {
        coin.GetTransform().SetLocalScale(glm::vec3(Core::Constants::COINS_SIZE));
    }
    coin.GetTransform().SetLocalPosition(OnRing(radius + shift, deltaAngle * static_cast<float>(i)) +
                                         glm::vec3(0, COIN_LIFT, 0));
}

void CircleOfCoinsController::CreateCones() {
    if (conesCount <= 0) {
        return;
    }
    deltaAngle = 360.0f / static_cast<float>(conesCount);
    for (int i = 0; i < conesCount; ++i) {
        for (int j = 1; j <= conesLayersCount; ++j) {
            AddCone(i, conesRadiusShift * static_cast<float>(j));
        }
    }
}

void CircleOfCoinsController::AddCone(int i, float shift) {
    Engine::SceneObject& cone =
        GetScene().Instantiate(Prefab(&Core::PrefabsManager::ConePrefab), CoinsTransform.Get());
    // Cones stay at the holder's height, without the lift coins get.
    cone.GetTransform().SetLocalPosition(OnRing(conesRadius + shift, deltaAngle * static_cast<float>(i)));
}

}  // namespace GamePlay::Track
