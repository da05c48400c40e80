/*
 * Creates UI elements as children of a given parent and returns the new component or object for
 * further setup. Node turns a UiBox into a RectTransform, and Image and Text build on it. Button
 * combines the two: an image with a button component on the same object, plus a text child that
 * LabelOf later finds by name.
 */
#include "game/ui/UiFactory.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/UiIcons.h"

namespace UI {

Engine::SceneObject& UiFactory::Node(Engine::SceneObject& parent, const std::string& name, const UiBox& box) {
    Engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    // Both anchors are the same point, so sizeDelta is the element's full size. For example,
    // anchor and pivot x of 0, position x of 20 and width 100 span 20 to 120 units from the
    // parent's left edge.
    rect.SetAnchors(box.anchor, box.anchor);
    rect.pivot = box.pivot;
    rect.anchoredPosition = box.position;
    rect.sizeDelta = box.size;
    return object;
}

Engine::SceneObject& UiFactory::Stretched(Engine::SceneObject& parent, const std::string& name) {
    Engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    object.AddComponent<Engine::RectTransform>().Stretch();
    return object;
}

Engine::UiImage& UiFactory::Image(Engine::SceneObject& parent, const std::string& name, const UiBox& box,
                                  const glm::vec4& color, const std::string& sprite) {
    auto& image = Node(parent, name, box).AddComponent<Engine::UiImage>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

Engine::UiText& UiFactory::Text(Engine::SceneObject& parent, const std::string& name, const UiBox& box,
                                const std::string& text, float fontSize, const glm::vec4& color,
                                Engine::UiHorizontalAlign align) {
    auto& label = Node(parent, name, box).AddComponent<Engine::UiText>();
    label.text = text;
    label.color = color;
    // Lets a tap on a button's caption reach the button's image behind it.
    label.raycastTarget = false;
    label.settings.fontSize = fontSize;
    label.settings.horizontal = align;
    label.settings.vertical = Engine::UiVerticalAlign::Middle;
    return label;
}

Engine::UiButton& UiFactory::Button(Engine::SceneObject& parent, const std::string& name, const UiBox& box,
                                    const glm::vec4& color, const std::string& label, float fontSize,
                                    const glm::vec4& labelColor) {
    Engine::UiImage& image = Image(parent, name, box, color, UiIcons::ROUNDED);
    Engine::SceneObject& object = image.GetSceneObject();
    auto& button = object.AddComponent<Engine::UiButton>();
    // The default pivot and zero offset centre the label over the button. Its size is copied here
    // once, so resizing the button later leaves the label as it was.
    Text(object, "Label", {.anchor = {0.5f, 0.5f}, .size = box.size}, label, fontSize, labelColor);
    return button;
}

Engine::UiText* UiFactory::LabelOf(const Engine::UiButton& button) {
    // Depends on the child name given in Button; change both together.
    Engine::SceneObject* label = button.GetSceneObject().Find("Label");
    return label ? label->GetComponent<Engine::UiText>() : nullptr;
}

}  // namespace UI
