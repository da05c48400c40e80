#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class UiText;
}

namespace UI::Misc {

/// A settings button that steps through a few choices, one a click, wrapping after the last; its
/// label always shows the choice `Read` reports. `Write` applies and saves a choice.
class SettingStepButton : public Engine::Component {
public:
    /// What each choice reads on the button, in order.
    std::vector<std::string> Labels;
    /// The choice in effect, 0 .. Labels.size() - 1.
    std::function<int()> Read;
    std::function<void(int)> Write;
    Engine::Handle<Engine::UiText> Label;

    /// Listens to the button on this object; shows the saved choice.
    void Start() override;
    void OnClick();
    /// Shows the choice in effect.
    void Refresh();
};

}  // namespace UI::Misc
