#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/TextLayout.h"

namespace Engine {
class SceneObject;
class UiButton;
class UiImage;
class UiText;
}  // namespace Engine

namespace UI {

/// Where an element sits in its parent, in canvas units: one anchor point, the offset of its pivot
/// from that point, and its size.
struct UiBox {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
};

/// Builds the small pieces the screens are made of, so layout code reads as a list of elements.
class UiFactory {
public:
    /// An empty element at `box` under `parent`.
    static Engine::SceneObject& Node(Engine::SceneObject& parent, const std::string& name, const UiBox& box);
    /// An empty element filling `parent`.
    static Engine::SceneObject& Stretched(Engine::SceneObject& parent, const std::string& name);
    /// A tinted picture; `sprite` empty draws a plain rectangle.
    static Engine::UiImage& Image(Engine::SceneObject& parent, const std::string& name, const UiBox& box,
                                  const glm::vec4& color, const std::string& sprite = "");
    /// A label that ignores pointer hits, centred unless told otherwise.
    static Engine::UiText& Text(Engine::SceneObject& parent, const std::string& name, const UiBox& box,
                                const std::string& text, float fontSize, const glm::vec4& color,
                                Engine::UiHorizontalAlign align = Engine::UiHorizontalAlign::Center);
    /// A rounded button with a centred label child named "Label".
    static Engine::UiButton& Button(Engine::SceneObject& parent, const std::string& name, const UiBox& box,
                                    const glm::vec4& color, const std::string& label, float fontSize,
                                    const glm::vec4& labelColor);
    /// The label a Button() made, or null.
    static Engine::UiText* LabelOf(const Engine::UiButton& button);
};

}  // namespace UI
