#pragma once

#include "engine/audio/SoundId.h"
#include "engine/core/Component.h"

namespace Sound {

/// Every button's click.
class UiSounds : public Engine::Component {
public:
    void Start() override;

private:
    Engine::SoundId click_;
};

}  // namespace Sound
