/*
 * Toggles one audio group on a click: the stored setting changes first, then it is saved, applied
 * to the audio and shown as a sprite.
 */
#include "game/ui/misc/AudioSwitchButton.h"

#include "engine/audio/Audio.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/Platform.h"
#include "game/core/UserGameData.h"

namespace UI::Misc {

void AudioSwitchButton::Start() {
    if (auto* button = GetComponent<Engine::UiButton>()) {
        button->onClick.Subscribe(*this, [this] { OnClick(); });
    }
    Show();
}

// Returns a reference so OnClick can write through it; every group other than Music uses the sound
// setting.
int& AudioSwitchButton::Setting() const {
    return group == Engine::AudioGroup::Music ? Core::UserGameData::music : Core::UserGameData::sound;
}

bool AudioSwitchButton::IsOn() const {
    return Setting() != 0;
}

void AudioSwitchButton::OnClick() {
    Setting() = IsOn() ? 0 : 1;
    Core::UserGameData::SaveSettings();
    // IsOn reads the value just flipped, so a setting of 1 becomes 0 and the group is disabled.
    Core::Platform::Audio().SetGroupEnabled(group, IsOn());
    Show();
}

void AudioSwitchButton::Show() {
    if (Img) {
        Img->sprite = IsOn() ? StateOn_Sprite : StateOff_Sprite;
    }
}

}  // namespace UI::Misc
