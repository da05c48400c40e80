/*
 * Assembles the objects and components that HUD widgets are made of. Element creates a child
 * object with its rectangle, Fill stretches a rectangle over its parent, and Image and Label add a
 * visible component to an existing object. PillBar combines these into a ready-made bar. The
 * builders return references so that the caller can go on adjusting what was made.
 */
#include "game/hud/HudElements.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/hud/HudSprites.h"

namespace UI::Misc {

Engine::RectTransform& HudElements::Element(Engine::SceneObject& parent, const std::string& name,
                                            const glm::vec2& anchor, const glm::vec2& position,
                                            const glm::vec2& size) {
    Engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    // With both anchors at one point, sizeDelta is the size itself and not a difference from the
    // parent's size.
    rect.SetAnchors(anchor, anchor);
    // Sharing the anchor lines up matching corners: at anchor (1, 1) and position (0, 0), the
    // element's top right corner sits on the parent's.
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

void HudElements::Fill(Engine::RectTransform& rect, float inset) {
    rect.Stretch();
    // On a stretched rectangle sizeDelta adds to the parent's size, so an inset of 4 makes it 8
    // units smaller in each direction, 4 per side.
    rect.sizeDelta = glm::vec2(-2.0f * inset);
}

Engine::UiImage& HudElements::PillBar(Engine::SceneObject& object, const glm::vec2& size) {
    const std::string pill = HudSprites::Pill(object.GetScene().Extension<Engine::UiSystem>(),
                                              static_cast<int>(size.x), static_cast<int>(size.y));
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.sizeDelta = size;
    Image(object, pill, glm::vec4(1.0f));
    // The empty size is a placeholder; Fill replaces anchors and size right after.
    auto& fillRect = Element(object, "Fill", {0.5f, 0.5f}, {}, {});
    Fill(fillRect, 0.0f);
    auto& fill = Image(fillRect.GetSceneObject(), pill, glm::vec4(1.0f));
    fill.type = Engine::UiImage::Type::Filled;
    return fill;
}

float HudElements::Width(const Engine::RectTransform& rect) {
    // A width of zero is taken to mean that layout has not run yet.
    const float laidOut = rect.Rect().size.x;
    return laidOut > 0 ? laidOut : rect.sizeDelta.x;
}

Engine::UiImage& HudElements::Image(Engine::SceneObject& object, const std::string& sprite,
                                    const glm::vec4& color) {
    auto& image = object.AddComponent<Engine::UiImage>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

Engine::UiText& HudElements::Label(Engine::SceneObject& object, const std::string& text, float fontSize,
                                   const glm::vec4& color) {
    auto& label = object.AddComponent<Engine::UiText>();
    label.text = text;
    label.color = color;
    label.settings.fontSize = fontSize;
    label.settings.horizontal = Engine::UiHorizontalAlign::Center;
    label.settings.vertical = Engine::UiVerticalAlign::Middle;
    label.raycastTarget = false;
    return label;
}

}  // namespace UI::Misc
