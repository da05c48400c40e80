#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace Engine {
class RectTransform;
class SceneObject;
class UiImage;
}  // namespace Engine

namespace UI::Misc {

class LevelProgressBlock;

/// The current group of five races (the fifth the bonus race) as five blocks along a bar, the race
/// being played framed. Shown on the home screen (Show) and after a race on the end screen
/// (Show(isCompleteStage)); hidden above the screen (y 140) otherwise. Geometry in canvas units,
/// with x 0 at the bar's centre.
class LevelsProgressBar : public Engine::Component {
public:
    static constexpr int blocksCount = 5;
    /// Anchored y of the shown and of the hidden bar.
    static constexpr float SHOWN_Y = -143.0f;
    static constexpr float HIDDEN_Y = 140.0f;

    Engine::TemplateRef BlockPrefab;
    Engine::Handle<Engine::UiImage> Fill;
    glm::vec4 defaultBlockColor{0.22f, 0.25f, 0.33f, 1.0f};
    glm::vec4 completedBlockColor{0.37f, 0.76f, 0.34f, 1.0f};
    Engine::Handle<Engine::RectTransform> rectTransform;
    std::vector<Engine::Handle<LevelProgressBlock>> Blocks;
    float width = 0;

    /// Builds the bar under `parent` (a full-screen RectTransform on a canvas), anchored at the top
    /// centre, 560 units wide. The bar reads its width from its rectangle at creation, so a caller
    /// that wants another width builds its own object with the sizes set before adding the component.
    static LevelsProgressBar& Create(Engine::SceneObject& parent);

    /// Colours, reads the width, creates the blocks, parks the bar hidden.
    void Awake() override;

    /// Home screen: the state of the current race, at once.
    void Show();
    /// Race start: slides up and deactivates.
    void Hide();
    /// End screen: slides down; with `isCompleteStage` the race just won is completed and the fill
    /// moves on to the next block.
    void Show(bool isCompleteStage);
    /// Numbers and colours the blocks for the current race number and sets the fill.
    void UpdateState();
    void OnRaceComplete();
    /// x of block `id`.
    float GetBlockPos(int id) const;
    /// Fill amount that stops 31 units before block `id`'s centre, 0..1.
    float GetPercent(int id) const;

private:
    void Create();
    void KillTweens();
    void SlideTo(float y, float duration);
};

}  // namespace UI::Misc
