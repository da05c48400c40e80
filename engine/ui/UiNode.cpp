/*
 * Resolves an element from its parent's node: the child starts as a copy, then takes its own clip,
 * transform, rectangle and group state, so values carry down the tree. The resulting matrix also
 * serves hit tests, which map the screen point back into local space.
 */
#include "engine/ui/UiNode.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

UiClip Intersect(const UiClip& clip, const UiRect& bounds) {
    if (!clip.enabled) {
        return {true, bounds};
    }
    const glm::vec2 lo = glm::max(clip.rect.min, bounds.min);
    // Keeps the size from going negative when the rectangles do not meet: 0..10 against 20..30
    // gives lo 20, hi 20 and an empty clip that still hides everything.
    const glm::vec2 hi = glm::max(lo, glm::min(clip.rect.Max(), bounds.Max()));
    return {true, {lo, hi - lo}};
}

// The box is axis-aligned, as a scissor must be, so a rotated parent clips to the box around its
// corners and not to its exact shape.
UiRect Bounds(const glm::vec2 corners[4]) {
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, corners[i]);
        hi = glm::max(hi, corners[i]);
    }
    return {lo, hi - lo};
}

}  // namespace

UiNode UiNode::Child(SceneObject& child) const {
    UiNode node = *this;
    node.object = &child;
    node.rect = child.GetComponent<RectTransform>();
    // Unqualified members belong to the parent here: its `clipChildren` limits the child, while
    // its own clip stays as it was.
    if (rect && rect->clipChildren) {
        glm::vec2 corners[4];
        ScreenCorners(corners);
        node.clip = Intersect(clip, Bounds(corners));
    }
    if (node.rect) {
        // Both calls take the parent's rectangle, which the child's layout is relative to; without
        // a RectTransform the copied matrix and rectangle stay.
        node.toScreen = toScreen * node.rect->LocalMatrix(localRect);
        node.localRect = node.rect->RectIn(localRect);
    }
    if (const CanvasGroup* group = child.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        const float groupAlpha = std::clamp(group->alpha, 0.0f, 1.0f);
        // Ignoring replaces the inherited state; otherwise a group can only restrict it. Under a
        // parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores its parents.
        if (group->ignoreParentGroups) {
            node.alpha = groupAlpha;
            node.interactable = group->interactable;
            node.blocksRaycasts = group->blocksRaycasts;
        } else {
            node.alpha *= groupAlpha;
            node.interactable = node.interactable && group->interactable;
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
        }
    }
    return node;
}

void UiNode::ScreenCorners(glm::vec2 out[4]) const {
    const glm::vec2 lo = localRect.min;
    const glm::vec2 hi = localRect.Max();
    const glm::vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) {
        out[i] = glm::vec2(toScreen * glm::vec3(local[i], 1.0f));
    }
}

bool UiNode::Contains(const glm::vec2& screenPoint) const {
    // The clip is in screen pixels, so it is tested before the point is mapped to local space.
    if (clip.enabled && !clip.rect.Contains(screenPoint)) {
        return false;
    }
    // A zero scale collapses the element: nothing to hit.
    if (std::abs(glm::determinant(toScreen)) < 1e-12f) {
        return false;
    }
    const glm::vec2 local(glm::inverse(toScreen) * glm::vec3(screenPoint, 1.0f));
    return localRect.Contains(local);
}

}  // namespace Engine
