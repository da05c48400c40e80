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

/// An end of the race bar: the start block with the race number, or the finish block with its flag.
class RaceProgressBlock : public Engine::Component {
public:
    Engine::Handle<Engine::UiText> NumberLabel;
    Engine::Handle<Engine::SceneObject> FinishIcon;
    Engine::Handle<Engine::RectTransform> rectTransform;
    Engine::Handle<Engine::UiImage> Background;
    int id = 0;

    /// The block template the race bar instantiates.
    static void Build(Engine::SceneObject& root);

    void Awake() override;
    void Init(int _id, const glm::vec2& pos, const glm::vec4& color, bool isFinishBlock);
    void UpdateState(int raceNumber);
};

}  // namespace UI::Misc
