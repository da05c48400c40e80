#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace Services {

/// Keeps the desktop window's size between runs: on its first frame it asks for the saved size, and
/// it saves the player's resizes once they have settled (a drag resizes many times a second). Only
/// where nothing else chose the size: the launcher leaves it out when the command line sets one.
class WindowSizeKeeper : public Engine::Component {
public:
    /// Real seconds without a resize before the size is saved.
    static constexpr float SETTLE_SECONDS = 0.5f;

    void Start() override;
    void Update() override;

private:
    Engine::Routine SaveWhenSettled(glm::ivec2 size);
    bool requested_ = false;
};

}  // namespace Services
