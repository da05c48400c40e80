#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace GamePlay::TrackObjects {

class FinishBonusWall;

/// The jump finish's landing row: score blocks rising in reward away from the ramp, the platform under
/// them, the side borders and the bonus wall in front of the last, longest block. Builds the row before
/// its first frame. Positions are local to its object, z pointing away from the ramp.
class FinishScaleController : public Engine::Component {
public:
    /// A colour of the block gradient at `time` 0 (first block) .. 1 (past the last).
    struct ColorKey {
        float time = 0;
        glm::vec4 color{1};
    };

    Engine::Handle<Engine::SceneObject> Platform;
    Engine::Handle<Engine::SceneObject> SideBorders;
    /// Carries a FinishScaleBlockController.
    Engine::TemplateRef ScaleBlockPrefab;
    Engine::Handle<FinishBonusWall> BonusWall;
    /// Keys in ascending time; empty means white.
    std::vector<ColorKey> ScaleGradient;

    static constexpr int extraReward = 2000;
    static constexpr int maxReward = 3000;
    static constexpr int deltaReward = 200;
    static constexpr float startScalePos = 101.0f;
    static constexpr float deltaScalePos = 25.0f;

    /// Id of the block entered last; 0 before any.
    int currentScaleBlock = 0;
    int blocksCount = 0;

    void Start() override { BuildRow(); }
    /// Builds the blocks, the wall, and sizes the platform and the borders.
    void BuildRow();
    void OnScaleBlockEnter(int id);
    /// The car came to rest: the wall is blown apart when that happened on the last block.
    void CleanBonusWallBlocks();
    /// The gradient's colour at `t`, held flat beyond the first and last keys.
    glm::vec4 EvaluateGradient(float t) const;
};

}  // namespace GamePlay::TrackObjects
