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
    /// Makes `object` a pill-shaped bar of `size`, anchored at the top centre, with a filled pill of
    /// the same shape over it; returns the fill (Type::Filled, its amount left as it is).
    static Engine::UiImage& PillBar(Engine::SceneObject& object, const glm::vec2& size);
    /// Width of `rect` as laid out, or its sizeDelta before any layout has run.
    static float Width(const Engine::RectTransform& rect);
    /// Adds a centred, pointer-transparent label.
    static Engine::UiText& Label(Engine::SceneObject& object, const std::string& text, float fontSize,
                                 const glm::vec4& color);
};

}  // namespace UI::Misc
