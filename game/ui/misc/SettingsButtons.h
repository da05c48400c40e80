#pragma once

namespace Engine {
class SceneObject;
}

namespace UI::Misc {

class SettingStepButton;

/// The step buttons of the settings menu, each saving its choice at once.
class SettingsButtons {
public:
    /// Steering sensitivity: the factors on the slide's travel.
    static SettingStepButton& Sensitivity(Engine::SceneObject& parent);
    /// Frames a second, 60 or 30 (to spare the battery).
    static SettingStepButton& FrameRate(Engine::SceneObject& parent);
};

}  // namespace UI::Misc
