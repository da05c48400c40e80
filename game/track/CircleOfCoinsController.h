#pragma once

#include "engine/core/Component.h"
#include "game/track/CoinRings.h"

namespace Engine {
class SceneObject;
}

namespace GamePlay::Track {

/// Rings of coins (and optionally of traffic cones) around this object, made before its first frame.
/// Angles grow from local +x toward +z; the innermost ring lies at radius + radiusShift.
class CircleOfCoinsController : public Engine::Component, public CoinRings {
public:
    /// The "Coins" parent of the rings.
    Engine::Handle<Engine::SceneObject> CoinsTransform;
    /// Degrees between neighbours on a ring.
    float deltaAngle = 0;

    void Start() override { CreateCoins(); }

    void CreateCoins();
    void AddCoin(int i, float shift);
    void CreateCones();
    void AddCone(int i, float shift);
};

}  // namespace GamePlay::Track
