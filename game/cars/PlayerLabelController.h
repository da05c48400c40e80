#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace Engine {
class TextLabel;
class Transform;
}  // namespace Engine

namespace GamePlay::Cars {

/// The floating label over a car: a bot's nickname with its flag, or the player's current place, which
/// changes only after the new place has held for four updates. The player's place sits just over its
/// car and keeps its spot when a bot's name drives into it.
class PlayerLabelController : public Engine::Component {
public:
    Engine::Handle<Engine::TextLabel> PlaceLabel;
    /// Where a bot's name stands over its car, before the label's scale.
    glm::vec3 shift{0, 4.5f, 0.1f};
    std::array<const char*, 4> PlaceSuffixes = {"", "", "", "th"};
    int lastPlace = -1;
    int placeDelay = 0;
    bool isPlayer = false;
    /// The camera the label turns to; absent until there is a camera.
    Engine::Handle<Engine::SceneObject> camTransform;

    void Awake() override;
    void Init(const glm::vec3& carPos, bool _isPlayer, const std::string& name);
    void Hide();
    void Show(bool delayed);
    void UpdateLabel(const glm::vec3& carPos, int place);

private:
    Engine::Routine ShowDelayed();
};

}  // namespace GamePlay::Cars
