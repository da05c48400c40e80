#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
class UiImage;
}  // namespace Engine

namespace UI::Misc {

class RaceProgressBlock;

/// The player's progress along the current track, a fill between a start block (the race number)
/// and a finish block. Fades in at race start, follows the player car, fades out at the end.
class RaceProgressBar : public Engine::Component {
public:
    static constexpr int blocksCount = 2;
    static constexpr float ANCHORED_Y = -140.0f;

    Engine::TemplateRef BlockPrefab;
    Engine::Handle<Engine::UiImage> Fill;
    glm::vec4 defaultColor{0.22f, 0.25f, 0.33f, 1.0f};
    glm::vec4 completedColor{0.37f, 0.76f, 0.34f, 1.0f};
    Engine::Handle<Engine::CanvasGroup> canvas;
    Engine::Handle<Engine::RectTransform> rectTransform;
    std::vector<Engine::Handle<RaceProgressBlock>> Blocks;
    float width = 0;

    /// Builds the bar under `parent` (a full-screen RectTransform on a canvas), anchored at the top
    /// centre, 600 units wide; starts hidden.
    static RaceProgressBar& Create(Engine::SceneObject& parent);

    void Awake() override;

    /// Race start: the race number, an empty fill, fades in over 0.5 s.
    void Show();
    /// At once, or faded out over 0.5 s.
    void Hide(bool isImmediately);
    /// Eases the fill 5 % of the way toward `targetPercent` (the car's track percent).
    void UpdateProgress(float targetPercent);
    /// x of block `id`: 30 units outside either end of the bar.
    float GetBlockPos(int id) const;

private:
    void Create();
};

}  // namespace UI::Misc
