/*
 * Runs a meter in steps: UpdateScores adds the gain, starts or ends fever, eases the boost towards
 * its target and then takes off the drain. ResetParams has to come first, as it reads the kind of
 * track from the score manager. AddScores and AddCoinScore change the meter between steps, and the
 * next step caps the result and acts on it.
 */
#include "game/cars/FeverModeController.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "game/core/Managers.h"
#include "game/score/ScoreManager.h"
#include "game/services/VibroManager.h"

namespace GamePlay::Cars {

void FeverModeController::ResetParams(bool _isPlayer) {
    isFever = false;
    feverValue = 0;
    isPlayer = _isPlayer;
    coinsScale = 1;
    currentScores = 0;
    fastFeverCount = 0;
    feverScale = isPlayer ? 1.0f : Engine::Random::Range(0.25f, 0.39f);
    const ScoreManager* score = Core::Managers::Score();
    isPlatformBonusTrack = score && score->isPlatformBonusTrack;
    feverSpeedBoostScale = isPlatformBonusTrack ? 0.5f : 1.2f;
    feverDefaultResistance = isPlatformBonusTrack ? 0.4f : 0.27f;
    feverResistance = feverDefaultResistance;
}

float FeverModeController::UpdateScores(float driftScores) {
    currentScores = std::min(currentScores + driftScores, feverThreshold);
    // StartFever sets this to 0, so coins are worth little at first and regain 1% of the gap per
    // step.
    coinsScale = Engine::Mathf::Lerp(coinsScale, 1, 0.01f);
    // Taken before StartFever lowers the meter, so the step that fills it still reports 1.
    const float fill = std::clamp(currentScores / feverThreshold, 0.0f, 1.0f);
    if (currentScores >= feverThreshold) {
        if (!(isPlatformBonusTrack && isFever)) {
            StartFever();
        }
    } else if (currentScores <= 0) {
        currentScores = 0;
        isFever = false;
        if (isPlayer) {
            OnFeverEnd.Invoke();
        }
    }
    if (isFever) {
        // At 1.25, the value StartFever sets for repeated fast refills, the drain stays put
        // instead of easing back.
        if (feverResistance < 1.25f) {
            feverResistance = Engine::Mathf::Lerp(feverResistance, feverDefaultResistance, 0.015f);
        }
        feverValue = Engine::Mathf::Lerp(feverValue, fill * feverSpeedBoostScale, 0.1f);
        currentScores -= feverResistance;
    } else {
        feverValue = 0;
        feverResistance = defaultResistance;
        currentScores -= defaultResistance;
    }
    if (isPlayer) {
        OnFeverFill.Invoke(fill);
    }
    return feverValue * feverScale;
}

void FeverModeController::StartFever() {
    isFever = true;
    // A drain of 0.05 goes to 0.67. Off the bonus track, a refill while the drain is still above
    // 0.38 takes it past 1 and counts as fast; the second in a row pins it at 1.25.
    feverResistance += 0.62f;
    currentScores = feverThreshold * 0.65f;
    coinsScale = 0;
    if (!isPlatformBonusTrack) {
        if (feverResistance > 1) {
            fastFeverCount += 1;
            if (fastFeverCount >= 2) {
                feverResistance = 1.25f;
            }
        } else {
            fastFeverCount = 0;
        }
    }
    if (isPlayer) {
        if (auto* vibro = Core::Managers::Vibro()) {
            vibro->TriggerSuccess();
        }
        const int scale = Core::Managers::Score() ? Core::Managers::Score()->OnSpeedBoostPerfect() : 1;
        OnFeverStart.Invoke(scale);
    }
}

void FeverModeController::AddScores(float scores) {
    fastFeverCount = 0;
    currentScores += scores;
    // This frees a pinned drain too; during fever it then climbs from 0.05 back towards the fever
    // default.
    feverResistance = defaultResistance;
}

void FeverModeController::AddCoinScore(float coinScores) {
    currentScores += coinsScale * coinScores;
}

}  // namespace GamePlay::Cars
