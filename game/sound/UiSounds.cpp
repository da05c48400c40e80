/*
 * Looks the click up once at start, then plays it whenever the event shared by the buttons fires.
 */
#include "game/sound/UiSounds.h"

#include "engine/audio/Audio.h"
#include "engine/ui/UiButton.h"
#include "game/core/Platform.h"

namespace Sound {

void UiSounds::Start() {
    click_ = Core::Platform::Audio().FindSound("click");
    Engine::UiButton::onAnyClick.Subscribe(*this, [this] { Core::Platform::Audio().Play(click_); });
}

}  // namespace Sound
