#pragma once

#include <vector>

#include "engine/core/SceneExtension.h"

namespace Engine {
class Scene;
class Transform;
}  // namespace Engine

namespace GamePlay::TrackObjects {

class CoinSpin;

/// Turns every enabled coin of the scene by one rotation worked out once a frame, so a track of a few
/// hundred coins costs one angle and a rotation copy each instead of a hook call and an Euler
/// conversion each.
class CoinSpinner : public Engine::SceneExtension {
public:
    explicit CoinSpinner(Engine::Scene&) {}

    void Add(CoinSpin& coin);
    void Remove(CoinSpin& coin);
    void FrameUpdate() override;

private:
    std::vector<CoinSpin*> coins_;
};

}  // namespace GamePlay::TrackObjects
