#pragma once

#include <string>

namespace Engine {
class UiSystem;
}

namespace UI::Misc {

/// The HUD's pictures, drawn in code into the UI's sprite library the first time they are asked
/// for. Each function returns the sprite name to put on a UiImage.
struct HudSprites {
    /// A steering wheel: rim, three spokes, hub and a marker at the top.
    static const char* SteeringWheel(Engine::UiSystem& ui);
    /// The slide control: a rounded track with a knob and arrows at both ends.
    static const char* SlideControl(Engine::UiSystem& ui);
    /// A pointing hand, fingertip at the top centre of the picture.
    static const char* Hand(Engine::UiSystem& ui);
    /// A chequered finish flag.
    static const char* FinishFlag(Engine::UiSystem& ui);
    /// A five-pointed star (the bonus race).
    static const char* Star(Engine::UiSystem& ui);
    /// A white rounded outline, the highlight frame of a block.
    static const char* Frame(Engine::UiSystem& ui);
    /// A white pill of exactly `width` × `height` pixels (ends fully round), so bars are not
    /// stretched out of shape.
    static std::string Pill(Engine::UiSystem& ui, int width, int height);
    /// A white rounded rectangle, for bars and blocks.
    static const char* Rounded(Engine::UiSystem& ui);
};

}  // namespace UI::Misc
