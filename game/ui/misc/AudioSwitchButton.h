#pragma once

#include <string>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Component.h"

namespace Engine {
class UiImage;
}

namespace UI::Misc {

/// Sound or music on/off: switches its audio group, saves the choice and shows it.
class AudioSwitchButton : public Engine::Component {
public:
    Engine::AudioGroup group = Engine::AudioGroup::Sound;
    std::string StateOn_Sprite;
    std::string StateOff_Sprite;
    Engine::Handle<Engine::UiImage> Img;

    /// Listens to the button on this object; shows the saved setting.
    void Start() override;
    void OnClick();
    bool IsOn() const;

private:
    /// The saved setting of this button's group, 1 on, 0 off.
    int& Setting() const;
    void Show();
};

}  // namespace UI::Misc
