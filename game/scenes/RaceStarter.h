#pragma once

#include "engine/core/Component.h"

namespace Scenes {

/// Presses start as soon as the gameplay state is up, once: for screenshot runs, which have no one to
/// press the start button.
class RaceStarter : public Engine::Component {
public:
    void Update() override;

private:
    bool started_ = false;
};

}  // namespace Scenes
