#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {
class UiImage;
}

namespace UI::Misc {

/// Haptics on/off. Its picture always shows the state the haptics service reports.
class HapticButton : public Engine::Component {
public:
    std::string StateOn_Sprite;
    std::string StateOff_Sprite;
    Engine::Handle<Engine::UiImage> Img;
    /// 1 on, 0 off.
    int state = 1;

    /// Listens to the button on this object; shows the saved setting.
    void Start() override;
    void Init(int _state);
    /// Toggles haptics through the haptics service and shows the state it returns.
    void OnClick();
};

}  // namespace UI::Misc
