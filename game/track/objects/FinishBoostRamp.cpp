/*
 * Places three multiplier markers in shuffled lanes and finds the multiplier for a sideways
 * offset. Create records the shuffle in currentOrder, which GetBoostScale reads.
 */
#include "game/track/objects/FinishBoostRamp.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/QuarnTools.h"

namespace GamePlay::TrackObjects {

void FinishBoostRamp::Create() {
    const std::vector<int> order = Core::QuarnTools::Shuffle(3);
    for (int i = 0; i < 3; ++i) {
        currentOrder[i] = order[i];
        Engine::SceneObject& block = GetScene().Instantiate(BoostBlockPrefabs[order[i]], &GetSceneObject());
        block.SetName("x" + std::to_string(order[i] + 1));
        block.GetTransform().SetLocalPosition({deltaX * static_cast<float>(i - 1), -0.05f, LANE_Z});
    }
}

int FinishBoostRamp::GetBoostScale(float xPos) const {
    // With deltaX = 9, xPos = -5 gives floor(8.5 / 9) = lane 0 and xPos = 5 gives floor(18.5 / 9)
    // = lane 2.
    const float lane = std::floor((deltaX * 1.5f + xPos) / deltaX);
    // The negated test also catches NaN before the cast to int.
    if (!(lane >= 0 && lane < 3)) {
        return 1;
    }
    return currentOrder[static_cast<int>(lane)] + 1;
}

}  // namespace GamePlay::TrackObjects
