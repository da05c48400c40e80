#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace Engine {
class UiSpriteLibrary;
}

namespace UI {

/// The screens' white icon sprites, drawn in code (tinted by each image's colour).
class UiIcons {
public:
    static constexpr const char* ROUNDED = "ui/rounded";
    /// Prefix of the Panel() sprites.
    static constexpr const char* PANEL = "ui/panel";
    static constexpr const char* GEAR = "ui/gear";
    static constexpr const char* ARROW_LEFT = "ui/arrow_left";
    static constexpr const char* ARROW_RIGHT = "ui/arrow_right";
    static constexpr const char* CUP = "ui/cup";
    static constexpr const char* HAPTIC_ON = "ui/haptic_on";
    static constexpr const char* HAPTIC_OFF = "ui/haptic_off";
    static constexpr const char* SOUND_ON = "ui/sound_on";
    static constexpr const char* SOUND_OFF = "ui/sound_off";
    static constexpr const char* MUSIC_ON = "ui/music_on";
    static constexpr const char* MUSIC_OFF = "ui/music_off";
    static constexpr const char* PAUSE = "ui/pause";
    static constexpr const char* PRIVACY = "ui/privacy";

    /// Adds (or redraws) every icon in `sprites`.
    static void Install(Engine::UiSpriteLibrary& sprites);
    /// A white rounded rectangle drawn for `size` canvas units, so its corners stay round however
    /// tall or wide the panel is; added on first use. Returns its sprite name.
    static std::string Panel(Engine::UiSpriteLibrary& sprites, const glm::vec2& size);
};

}  // namespace UI
