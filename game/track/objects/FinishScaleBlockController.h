#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
class BoxCollider;
class MeshRenderer;
class ParticleEmitter;
class TextLabel;
}  // namespace Engine

namespace GamePlay::TrackObjects {

/// One score block of the jump finish: a coloured slab with its reward label and a "scale_block"
/// trigger on its own object. It lights up once when entered and pays its reward when the car rests
/// on it.
class FinishScaleBlockController : public Engine::Component {
public:
    /// Seconds after the car stops before the reward is paid.
    static constexpr float REWARD_DELAY = 0.6f;
    /// Seconds the block blinks after the reward delay.
    static constexpr float BLINK_DURATION = 2.4f;

    Engine::Handle<Engine::MeshRenderer> Block;
    Engine::Handle<Engine::TextLabel> RewardLabel;
    Engine::Handle<Engine::ParticleEmitter> Fireworks;
    glm::vec4 blockColor{1};
    int blockReward = 0;
    /// Index in the row, 0 nearest to the ramp.
    int id = 0;
    /// Called with `id` the first time something enters the block.
    std::function<void(int)> OnBlockEnter;

    /// Sets the block up at local `pos`, `blockLength` long along z, coloured `col`.
    void Init(int blockId, int reward, glm::vec3 pos, glm::vec4 col, float blockLength,
              std::function<void(int)> callback);
    /// The car has come to rest here: pays the reward after REWARD_DELAY s and blinks; returns the
    /// block's world z.
    float AnimateBlock();
    /// Adds this block's reward to the score.
    void AddBonusReward();
    void SetColor(glm::vec4 col);
    /// Whether the reward has been paid.
    bool IsRewardPaid() const { return rewardPaid_; }

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::BoxCollider* Trigger() const;

    bool rewardPaid_ = false;
};

}  // namespace GamePlay::TrackObjects
