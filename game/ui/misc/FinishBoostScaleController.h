#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {
class UiImage;
}

namespace UI::Misc {

/// The finish-boost gauge of the jump finish: each tap fills it by 0.35, it drains by 0.01 a frame,
/// and its level when the boost is fixed sets the strength of the final jump.
class FinishBoostScaleController : public Engine::Component {
public:
    /// Drop per frame while active.
    static constexpr float resistance = 0.01f;
    /// Gain per tap.
    static constexpr float deltaScale = 0.35f;
    /// Above this level the tapping hint goes away.
    static constexpr float HAND_HIDE_LEVEL = 0.92f;
    /// At or below this level no message is shown when the gauge freezes.
    static constexpr float MESSAGE_LEVEL = 0.2f;

    Engine::Handle<Engine::UiImage> Fill;
    Engine::Handle<Engine::SceneObject> HelpHand;
    /// Gauge level, 0..1.
    float boostScale = 0;
    /// Taking taps and draining.
    bool isActive = false;
    /// Frames into the hand's current tap of the hint.
    float handFrame = 0;

    /// Builds the gauge (frame, fill and tapping hand) at the right edge of the UI element `parent`,
    /// hidden.
    static FinishBoostScaleController& Create(Engine::SceneObject& parent);
    void Awake() override;
    void Update() override;

    /// Shows the gauge empty, with the hand, taking taps.
    void Show();
    void Hide();
    /// One tap; ignored while the gauge is frozen or hidden.
    void AddScale();
    /// Freezes the gauge at its level and ends the finish taps; `scaleLine` is the lane multiplier.
    void StopGainScale(int scaleLine);
    /// Hides the gauge and returns its frozen level, 0..1.
    float GetScale();
    /// The text of the boost message for a gauge `scale` in lane `scaleLine`.
    static std::string GetFinishMessage(float scale, int scaleLine);

private:
    void SetFill(float amount);
    /// One frame of the hint's tapping: the hand presses in and out.
    void AnimateHand();
};

}  // namespace UI::Misc
