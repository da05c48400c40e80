#pragma once

#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace Engine {

/// One character of parsed rich text: a code point or a flag sprite, with the size and colour its
/// tags gave it.
struct RichChar {
    /// The code point; 0 for a sprite.
    char32_t code = 0;
    /// Flag sprite number 0..RichText::SPRITE_COUNT-1, or -1 for a code point.
    int sprite = -1;
    /// Font size in canvas units.
    float size = 0;
    /// Set by an enclosing <color> tag; otherwise the label's own colour applies.
    bool hasColor = false;
    glm::vec4 color{1.0f};

    /// The colour to draw with on a label whose colour is `base`; the label's alpha always applies,
    /// so fading a label fades its tagged parts too.
    glm::vec4 Resolve(const glm::vec4& base) const;
};

/// The rich-text markup of UI labels:
///   <size=N> ... </size>              font size N (canvas units, decimals allowed), nestable
///   <color=#RRGGBB> or #RRGGBBAA ... </color>   colour, nestable
///   <sprite=N>                        flag icon N of the flag sheet (0..25), as tall as the font
/// Tag names are case-insensitive. An unknown or malformed tag, a bad value, or a closing tag with
/// nothing open is shown as literal text. Invalid UTF-8 becomes U+FFFD.
struct RichText {
    static constexpr int SPRITE_COUNT = 26;

    static std::vector<RichChar> Parse(std::string_view text, float baseSize);
    /// Every code point literal, no tags.
    static std::vector<RichChar> Plain(std::string_view text, float size);
};

}  // namespace Engine
