#include "engine/render/DynamicRenderScale.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

/// Weight of the newest frame in the smoothed load.
constexpr float SMOOTHING = 0.1f;
/// One hitch (a scene loading) counts as no more than this many budgets.
constexpr float MOST_LOAD = 1.4f;
/// Above this load frames are late; below ROOM there is time to spare even without a try.
constexpr float LATE = 1.05f;
constexpr float ROOM = 0.7f;
/// The load a change aims at, leaving some margin under the budget.
constexpr float AIM = 0.85f;

float Snap(float scale) {
    return std::round(scale / DynamicRenderScale::STEP) * DynamicRenderScale::STEP;
}

}  // namespace

float DynamicRenderScale::Update(float frameMs, float budgetMs, float lowest, float highest) {
    if (budgetMs > 0 && frameMs >= 0) {
        const float load = std::min(frameMs / budgetMs, MOST_LOAD);
        load_ += (load - load_) * SMOOTHING;
    }
    scale_ = std::clamp(scale_, lowest, highest);
    if (--settle_ > 0) {
        return scale_;
    }
    if (load_ > LATE) {
        if (trying_) {
            tryAfter_ = std::min(tryAfter_ * 2, LAST_TRY_FRAMES);
        }
        // The cost goes with the pixels: scale by the square root of the load to land on AIM.
        const float wanted = scale_ * std::sqrt(AIM / load_);
        Change(std::min(Snap(wanted), scale_ - STEP), lowest, highest);
        trying_ = false;
    } else if (load_ < ROOM && scale_ < highest) {
        Change(std::max(Snap(scale_ * std::sqrt(AIM / load_)), scale_ + STEP), lowest, highest);
        trying_ = false;
    } else if (++calm_ >= tryAfter_ && scale_ < highest) {
        Change(scale_ + STEP, lowest, highest);
        trying_ = true;
    } else if (trying_ && calm_ >= SETTLE_FRAMES) {
        // The try held: there was room after all, so the next one need not wait long.
        trying_ = false;
        tryAfter_ = FIRST_TRY_FRAMES;
    }
    return scale_;
}

void DynamicRenderScale::Change(float scale, float lowest, float highest) {
    scale_ = std::clamp(scale, lowest, highest);
    settle_ = SETTLE_FRAMES;
    calm_ = 0;
}

}  // namespace Engine
