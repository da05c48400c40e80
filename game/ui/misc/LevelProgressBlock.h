#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
class RectTransform;
class SceneObject;
class UiImage;
class UiText;
}  // namespace Engine

namespace UI::Misc {

/// One race of the level bar: a numbered block, or the bonus icon for the last one.
class LevelProgressBlock : public Engine::Component {
public:
    Engine::Handle<Engine::UiText> NumberLabel;
    /// Icon of the last (bonus) block.
    Engine::Handle<Engine::SceneObject> BlockIcon;
    /// Highlight of the current block.
    Engine::Handle<Engine::SceneObject> Frame;
    Engine::Handle<Engine::RectTransform> rectTransform;
    Engine::Handle<Engine::UiImage> Background;
    glm::vec4 defaultColor{1.0f};
    glm::vec4 completedColor{1.0f};
    int id = 0;
    bool isLastBlock = false;

    /// The block template the level bar instantiates.
    static void Build(Engine::SceneObject& root);

    void Awake() override;
    void Init(int _id, const glm::vec2& pos, const glm::vec4& _defaultColor, const glm::vec4& _completedColor,
              bool _isLastBlock);
    /// Shows race `number`; blocks up to `currentBlock` are completed, `currentBlock` is framed.
    void UpdateState(int number, int currentBlock);
    /// Colours the block completed over 0.25 s and frames it.
    void Select();
    /// The completion punch, 0.7 s later; the frame goes when it starts.
    void OnComplete();
};

}  // namespace UI::Misc
