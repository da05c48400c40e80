#include "engine/scene/SplineComponent.h"

#include "engine/core/SceneObject.h"

namespace Engine {

void SplineComponent::Rebuild() {
    spline.SetTransform(GetTransform().LocalToWorld());
}

}  // namespace Engine
