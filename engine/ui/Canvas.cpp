/*
 * Derives one uniform scale from the screen size and walks the object tree with it. `Walk` builds
 * the root node from `ScaleFactor` and `Size`, then each child's node from its parent's. Scale and
 * size are worked out afresh on each call, so a resized screen needs no notification here.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Canvas::Awake() {
    GetScene().Extension<UiSystem>().Register(*this);
}

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = GetScene().Extension<UiSystem>().ScreenSize();
    const glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1.0f));
    // A 1440 × 3120 screen gives min(1.333, 1.625) = 1.333, so `Size` is 1080 × 2340. The floor
    // keeps `Size` from dividing by zero on an empty screen.
    return std::max(std::min(screen.x / reference.x, screen.y / reference.y), 1e-4f);
}

glm::vec2 Canvas::Size() const {
    return GetScene().Extension<UiSystem>().ScreenSize() / ScaleFactor();
}

UiNode Canvas::RootNode() const {
    const float scale = ScaleFactor();
    UiNode node;
    node.object = &GetSceneObject();
    node.toScreen = glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0), glm::vec3(0, 0, 1));
    node.localRect = {glm::vec2(0.0f), Size()};
    node.pixelsPerUnit = scale;
    return node;
}

void Canvas::Walk(const std::function<void(const UiNode&)>& visit) const {
    if (!GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    const UiNode root = RootNode();
    visit(root);
    WalkChildren(root, visit);
}

void Canvas::WalkChildren(const UiNode& node, const std::function<void(const UiNode&)>& visit) const {
    for (SceneObject* child : node.object->Children()) {
        // `ActiveSelf` is enough, since the walk gets here only through active parents; skipping a
        // child skips its subtree.
        if (!child->ActiveSelf() || child->DestroyQueued()) {
            continue;
        }
        const UiNode childNode = node.Child(*child);
        visit(childNode);
        WalkChildren(childNode, visit);
    }
}

bool Canvas::IsRoot() const {
    for (SceneObject* object = GetSceneObject().Parent(); object; object = object->Parent()) {
        if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
