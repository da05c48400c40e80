#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

namespace Engine::UiTest {

/// The least UI there is: a scene, its UI system and one canvas at the reference resolution.
struct UiTestScene {
    Scene scene;
    UiSystem& ui = scene.Extension<UiSystem>();
    SceneObject& canvasObject = scene.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();

    /// A child element with a fixed size, anchored and pivoted at `anchor`.
    SceneObject& Element(const std::string& name, SceneObject& parent, const glm::vec2& anchor,
                         const glm::vec2& position, const glm::vec2& size) {
        SceneObject& object = scene.CreateObject(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.pivot = anchor;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return object;
    }

    UiDrawList Draw() {
        UiDrawList list;
        ui.BuildDrawList(list);
        return list;
    }
};

}  // namespace Engine::UiTest
