#pragma once

#include "engine/core/Component.h"
#include "game/sound/GameSounds.h"

namespace Sound {

/// The music of the screen on show (the home loop, then the race loop through the race and its end
/// screen) and the saved sound and music switches, applied at start.
class MusicDirector : public Engine::Component {
public:
    static constexpr float MUSIC_GAIN = 0.55f;

    void Start() override;
    void Update() override;
    /// Switches the sound and music groups to the saved settings.
    static void ApplySettings();

private:
    GameSounds sounds_;
    Engine::SoundId playing_;
};

}  // namespace Sound
