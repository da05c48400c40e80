/*
 * Chooses a scene's main camera and builds its view and projection matrices. `Main` passes one
 * running best through a depth-first walk from the roots, and `Outranks` decides at each camera
 * whether to replace it.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Engine {
namespace {

void FindMain(const SceneObject& object, Camera*& best) {
    // Returning here skips the whole subtree, so active children of an inactive object are not
    // considered.
    if (!object.ActiveSelf()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (auto* camera = dynamic_cast<Camera*>(component.get());
            camera && Camera::Outranks(*camera, best)) {
            best = camera;
        }
    }
    for (const SceneObject* child : object.Children()) {
        FindMain(*child, best);
    }
}

}  // namespace

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Leaves the object's scale out. A point 10 units ahead gets z = 10 from the inverse, and the
    // mirror makes it -10.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Scene space looks along +z; GL view space looks along -z, hence the mirror.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Camera* Camera::Main(const Scene& scene) {
    Camera* best = nullptr;
    for (const SceneObject* root : scene.Roots()) {
        FindMain(*root, best);
    }
    return best;
}

bool Camera::Outranks(const Camera& candidate, const Camera* current) {
    // Strictly greater, so for depths 0, 5, 5 the second camera stays.
    return candidate.Enabled() && (!current || candidate.depth > current->depth);
}

}  // namespace Engine
