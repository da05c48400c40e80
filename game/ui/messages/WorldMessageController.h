#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace UI::Messages {

/// One pooled message in the world (3D text, e.g. "+5" over a coin): pops in, stays `duration`
/// seconds of game time, shrinks away.
class WorldMessageController : public Engine::Component {
public:
    Engine::Handle<Engine::TextLabel> label;
    /// The message is timing.
    bool isActive = false;
    /// Seconds of game time it stays up.
    float duration = 0;
    /// Game time at which it was shown.
    float startTime = 0;

    /// The template of one message: this component with a TextLabel child.
    static void Build(Engine::SceneObject& root);

    /// Back to hidden; tilts the text toward the overhead camera in the top view.
    void Init();
    /// Shows `message` at `pos` (world units). The label stays where it appeared; `movingDistance`
    /// is accepted for callers but does not move it.
    void Show(const std::string& message, const glm::vec3& pos, float movingDistance, float _duration);
    /// Ends the message once its time is up; returns whether it is still timing.
    bool UpdateMessage();
};

}  // namespace UI::Messages
