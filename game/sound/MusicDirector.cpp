/*
 * Once a frame the UI state picks one of two tracks, and the audio engine is asked for it only
 * when the pick differs from the last request.
 */
#include "game/sound/MusicDirector.h"

#include "engine/audio/Audio.h"
#include "game/core/Managers.h"
#include "game/core/Platform.h"
#include "game/core/UserGameData.h"
#include "game/ui/UIManager.h"

namespace Sound {

void MusicDirector::Start() {
    sounds_ = GameSounds::Find(Core::Platform::Audio());
    ApplySettings();
}

void MusicDirector::ApplySettings() {
    Engine::Audio& audio = Core::Platform::Audio();
    audio.SetGroupEnabled(Engine::AudioGroup::Sound, Core::UserGameData::sound != 0);
    audio.SetGroupEnabled(Engine::AudioGroup::Music, Core::UserGameData::music != 0);
}

void MusicDirector::Update() {
    const UI::UIManager* ui = Core::Managers::UI();
    // NON leaves the last request standing.
    if (!ui || ui->currentState == UI::MenuUIState::NON) {
        return;
    }
    const Engine::SoundId wanted =
        ui->currentState == UI::MenuUIState::HOME_SCREEN ? sounds_.musicHome : sounds_.musicRace;
    // Moving between two non-home screens, such as race to end screen, picks musicRace again and
    // makes no new PlayMusic call.
    if (wanted != playing_) {
        playing_ = wanted;
        Core::Platform::Audio().PlayMusic(wanted, MUSIC_GAIN);
    }
}

}  // namespace Sound
