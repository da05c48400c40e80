#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {
class RectTransform;
class SceneObject;
class UiImage;
class UiText;
}  // namespace Engine

namespace UI::Misc {

/// Small builders for the HUD's scene objects, so the widgets' creation code reads as layout.
struct HudElements {
    /// A child with a RectTransform of `size`, anchored and pivoted at `anchor` (fractions of the
    /// parent), at `position` from the anchor (canvas units).
    static Engine::RectTransform& Element(Engine::SceneObject& parent, const std::string& name,
                                          const glm::vec2& anchor, const glm::vec2& position,
                                          const glm::vec2& size);
    /// Stretches `rect` over its parent, inset by `inset` units on every side.
    static void Fill(Engine::RectTransform& rect, float inset);
    /// Adds an image of `sprite` tinted `color` that ignores pointer hits.
    static Engine::UiImage& Image(Engine::SceneObject& object, const std::string& sprite,
                                  const glm::vec4& color);
    /// Adds a centred, pointer-transparent label.
    static Engine::UiText& Label(Engine::SceneObject& object, const std::string& text, float fontSize,
                                 const glm::vec4& color);
};

}  // namespace UI::Misc
