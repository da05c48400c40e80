#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Scene;

/// A view of the scene from its object's pose: forward is the object's +z, up its +y. The renderer draws
/// the main camera: of the enabled cameras on active objects, the one with the highest depth (ties go
/// to the first in scene order).
class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Clip distances in world units, 0 < nearClip < farClip.
    float nearClip = 0.3f;
    float farClip = 2000.0f;
    /// Clears the frame and is the colour that distance fog fades into.
    glm::vec4 backgroundColor{0.53f, 0.78f, 0.96f, 1.0f};
    int depth = 0;

    /// Drawn over the scene and under the screen UI, at the window's full size; nothing is drawn while
    /// both amounts are 0. Amounts run from 0 (none) to 1 (full); others are clamped, NaN is none.
    struct Overlay {
        /// Thin streaks rushing out towards the screen edges, the middle left clear.
        float speedLines = 0.0f;
        /// A soft glow around the screen edges in `flashColor`, barely reaching the middle.
        float flash = 0.0f;
        glm::vec3 flashColor{1.0f, 0.96f, 0.82f};
    } overlay;

    /// World to view space, in the GL convention (the camera looks down -z of view space).
    glm::mat4 ViewMatrix() const;
    /// View to clip space for a viewport of width / height `aspect`.
    glm::mat4 ProjectionMatrix(float aspect) const;

    /// The main camera of `scene`, or null when it has none.
    static Camera* Main(const Scene& scene);
    /// True when `candidate` should replace `current` as the main camera (higher depth wins).
    static bool Outranks(const Camera& candidate, const Camera* current);
};

}  // namespace Engine
