#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
class RectTransform;
class SceneObject;
class UiImage;
class UiText;
}  // namespace Engine

namespace UI::Misc {

/// The fever widget of the in-game screen: how full the player's fever meter is (a fill) and the
/// current score multiplier ("x1", or "xN" in fever colour while fever runs).
class ScoreScaleController : public Engine::Component {
public:
    Engine::Handle<Engine::UiText> ScaleLabel;
    /// Fill amount 0..1 eases toward the meter's level.
    Engine::Handle<Engine::UiImage> Fill;
    glm::vec4 defaultColor{0.45f, 0.82f, 1.0f, 1.0f};
    glm::vec4 feverColor{1.0f, 0.55f, 0.1f, 1.0f};
    Engine::Handle<Engine::RectTransform> rectTransform;
    bool isFever = false;

    /// Builds the widget under `parent` (a RectTransform on a canvas), anchored at the top centre;
    /// the caller may move it. It starts hidden.
    static ScoreScaleController& Create(Engine::SceneObject& parent);

    void Awake() override;

    /// Pops in from scale 0 with "x1" and an empty fill.
    void Show();
    /// Shrinks away over 0.3 s, then deactivates.
    void Hide();
    /// Once per physics step with the meter's fill fraction 0..1.
    void UpdateProgress(float value);
    /// The player's fever started with multiplier `scoreScale`.
    void StartFever(int scoreScale);
    /// The meter ran empty: back to "x1", the fill turns white.
    void StopFever();
};

}  // namespace UI::Misc
