/*
 * Creates ready-wired step buttons: each gets its labels from a table of choices, plus a Read and
 * a Write that convert between the label's index and the stored setting. The lambdas capture
 * nothing and work on static game data, so they do not depend on the button's lifetime.
 */
#include "game/ui/misc/SettingsButtons.h"

#include <cstdio>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/SteeringSensitivity.h"
#include "game/core/UserGameData.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiPalette.h"
#include "game/ui/misc/SettingStepButton.h"

namespace UI::Misc {

namespace {

constexpr glm::vec2 SIZE{200.0f, 120.0f};
constexpr float FONT = 40.0f;
constexpr const char* STEERING_TEXT = "转向 ";
constexpr const char* FPS_TEXT = " 帧";
// The order fixes the meaning of a choice: index 0 is 60 and index 1 is 30. FrameRate's Read
// relies on there being two entries.
constexpr int FRAME_RATES[] = {60, 30};

SettingStepButton& StepButton(Engine::SceneObject& parent, const char* name) {
    Engine::UiButton& button =
        UiFactory::Button(parent, name, {.size = SIZE}, UiPalette::PANEL, "", FONT, UiPalette::INK);
    auto& step = button.GetSceneObject().AddComponent<SettingStepButton>();
    step.Label = UiFactory::LabelOf(button);
    return step;
}

}  // namespace

SettingStepButton& SettingsButtons::Sensitivity(Engine::SceneObject& parent) {
    SettingStepButton& button = StepButton(parent, "SensitivityButton");
    for (const float factor : Core::SteeringSensitivity::STEPS) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(factor));
        std::string digits = text;
        // "1.0", "1.2", "0.85": one decimal at least, two where the step needs them.
        if (digits.back() == '0') {
            // With two decimals printed, dropping a single zero can never leave a bare point:
            // "1.00" becomes "1.0".
            digits.pop_back();
        }
        button.Labels.push_back(STEERING_TEXT + digits);
    }
    // The save holds the index into STEPS, not the factor, so reordering STEPS changes what a
    // stored choice means.
    button.Read = [] { return Core::UserGameData::steeringSensitivity; };
    button.Write = [](int step) {
        Core::UserGameData::steeringSensitivity = step;
        Core::UserGameData::SaveSettings();
    };
    return button;
}

SettingStepButton& SettingsButtons::FrameRate(Engine::SceneObject& parent) {
    SettingStepButton& button = StepButton(parent, "FrameRateButton");
    for (const int rate : FRAME_RATES) {
        button.Labels.push_back(std::to_string(rate) + FPS_TEXT);
    }
    // The save holds the rate itself here, so it is mapped back to an index. A rate other than 30,
    // say 45, reads as choice 0, and the next click writes 30.
    button.Read = [] { return Core::UserGameData::frameRate == FRAME_RATES[1] ? 1 : 0; };
    button.Write = [](int choice) {
        // The labels come from the same array, so an index wrapped by the label count stays within
        // it.
        Core::UserGameData::frameRate = FRAME_RATES[choice];
        Engine::Time::SetTargetFrameRate(Core::UserGameData::frameRate);
        Core::UserGameData::SaveSettings();
    };
    return button;
}

}  // namespace UI::Misc
