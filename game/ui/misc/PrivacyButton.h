#pragma once

#include "engine/core/Component.h"

namespace UI::Misc {

/// The settings menu's privacy button. Its click is where a store build opens the privacy policy;
/// this build has none to show, so the click is heard and does nothing.
class PrivacyButton : public Engine::Component {
public:
    /// Listens to the button on this object.
    void Start() override;
    void OnClick() {}
};

}  // namespace UI::Misc
