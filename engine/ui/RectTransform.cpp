/*
 * Works out where a UI element lies, first inside a given parent rectangle and then on screen.
 * Resolve climbs to the canvas and steps back down one UiNode at a time; Rect, ScreenBounds and
 * ContainsScreenPoint read the node it returns. Nothing is cached here, so a query repeats the
 * whole walk.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

// On one axis, a parent of 200 with anchors 0.25 and 0.75 gives a span of 100; sizeDelta 20 makes
// it 120, and pivot 0.5 puts the minimum at -60.
UiRect RectTransform::RectIn(const UiRect& parentRect) const {
    const glm::vec2 span = parentRect.size * (anchorMax - anchorMin);
    const glm::vec2 size = span + sizeDelta;
    return {-size * pivot, size};
}

glm::mat3 RectTransform::LocalMatrix(const UiRect& parentRect) const {
    const glm::vec2 anchorLo = parentRect.min + parentRect.size * anchorMin;
    const glm::vec2 span = parentRect.size * (anchorMax - anchorMin);
    // sizeDelta grows the anchor span around the pivot, so the pivot keeps its place in the span.
    const glm::vec2 pivotPos = anchorLo + span * pivot + anchoredPosition;
    const Transform& transform = GetTransform();
    const glm::mat3 rotation = glm::mat3_cast(transform.LocalRotation());
    const glm::vec3 scale = transform.LocalScale();
    // The columns are the two scaled axes and the pivot, so a point is scaled, then rotated, then
    // moved.
    return glm::mat3(glm::vec3(rotation[0].x * scale.x, rotation[0].y * scale.x, 0.0f),
                     glm::vec3(rotation[1].x * scale.y, rotation[1].y * scale.y, 0.0f),
                     glm::vec3(pivotPos, 1.0f));
}

// A disabled canvas is passed over and the climb goes on above it.
Canvas* RectTransform::GetCanvas() const {
    for (SceneObject* object = &GetSceneObject(); object; object = object->Parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

std::optional<UiNode> RectTransform::Resolve() const {
    const Canvas* canvas = GetCanvas();
    if (!canvas) {
        return std::nullopt;
    }
    // Collected from the element upwards but applied in reverse, since a child's place depends on
    // its parent's. An element on the canvas object itself leaves this empty and gets the root
    // node.
    std::vector<SceneObject*> chain;
    for (SceneObject* object = &GetSceneObject(); object != &canvas->GetSceneObject();
         object = object->Parent()) {
        chain.push_back(object);
    }
    UiNode node = canvas->RootNode();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        node = node.Child(**it);
    }
    return node;
}

UiRect RectTransform::Rect() const {
    const auto node = Resolve();
    return node ? node->localRect : UiRect{};
}

UiRect RectTransform::ScreenBounds() const {
    const auto node = Resolve();
    if (!node) {
        return {};
    }
    glm::vec2 corners[4];
    node->ScreenCorners(corners);
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    const auto node = Resolve();
    return node && node->Contains(screenPoint);
}

}  // namespace Engine
