#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Rigidbody;
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace GamePlay::TrackObjects {

/// The start gate: the start line, the race label and loose blocks that come free 0.5 s after placement.
class StartGateController : public Engine::Component {
public:
    static constexpr float BLOCKS_RELEASE_DELAY = 0.5f;

    Engine::Handle<Engine::SceneObject> StartLineTransform;
    Engine::Handle<Engine::TextLabel> RaceNumLabel;
    std::vector<Engine::Handle<Engine::Rigidbody>> Blocks;

    void Start() override;

    /// Start line `roadSize` wide; label "Bonus Level" or "Race " and the race number, shown.
    void Init(float roadSize, bool isBonusTrack);
    /// Fades the race label out (`yield`) or back in, so the start countdown's digits have the view.
    void YieldLabel(bool yield);
    Engine::Routine MakeBlocksNotKinematic();
};

}  // namespace GamePlay::TrackObjects
