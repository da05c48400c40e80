#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace GamePlay::Cars {

/// A car's fever meter: drifting fills it, a resistance drains it every step; full, it starts fever,
/// whose boost speeds the car up (and multiplies the player's drift score).
class FeverModeController : public Engine::Component {
public:
    static constexpr float defaultResistance = 0.05f;
    static constexpr float feverThreshold = 80.0f;

    bool isPlayer = false;
    bool isFever = false;
    bool isPlatformBonusTrack = false;
    float feverValue = 0;
    float feverDefaultResistance = 0.27f;
    float feverResistance = 0.27f;
    float coinsScale = 1;
    float currentScores = 0;
    float feverSpeedBoostScale = 1.2f;
    int fastFeverCount = 0;
    float feverScale = 1;

    /// The player's meter after each step, 0..1.
    Engine::Event<float> OnFeverFill;
    /// The player's fever started, with the drift score multiplier it brings.
    Engine::Event<int> OnFeverStart;
    /// The player's meter ran empty: the fever is over.
    Engine::Event<> OnFeverEnd;

    void ResetParams(bool _isPlayer);
    /// One meter step; returns the car's new boost (its speedBoostScale).
    float UpdateScores(float driftScores);
    void StartFever();
    void AddScores(float scores);
    void AddCoinScore(float coinScores);
};

}  // namespace GamePlay::Cars
