#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// Fades and locks a subtree of the UI as one: alpha multiplies down through nested groups, and a
/// group that is not interactable or does not block raycasts turns that off for everything under it.
/// A disabled group component has no effect.
class CanvasGroup : public Component {
public:
    /// 0..1; multiplies the alpha of every graphic in the subtree.
    float alpha = 1.0f;
    /// Off: buttons and fields below neither press nor click.
    bool interactable = true;
    /// Off: the subtree is invisible to pointer hits; what lies behind it gets them.
    bool blocksRaycasts = true;
    /// Starts afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;
};

}  // namespace Engine
