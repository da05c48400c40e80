#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/mesh/MeshData.h"

namespace Engine {
class SceneObject;
class SplineComponent;
class SplineMeshComponent;
}  // namespace Engine

namespace GamePlay::Track::Content {

/// Small helpers the template builders share: a child with a mesh, a collider, a road-like strip.
class SceneBits {
public:
    /// A child named `name` at local `position` drawing `mesh` with material `material`.
    static Engine::SceneObject& MeshChild(Engine::SceneObject& parent, const std::string& name,
                                          const Engine::MeshData& mesh, const std::string& material,
                                          glm::vec3 position = glm::vec3(0));
    /// A unit box child scaled to `size`, drawn with `material`; with `solid` a box collider too.
    static Engine::SceneObject& BoxChild(Engine::SceneObject& parent, const std::string& name,
                                         glm::vec3 position, glm::vec3 size, const std::string& material,
                                         bool solid);
    /// Makes `object` a static collider: tag, layer and a box collider of its unit box.
    static void SolidBox(Engine::SceneObject& object, const std::string& tag, int layer);
    /// A loose block: kinematic rigid body until its gate lets it go.
    static void LooseBody(Engine::SceneObject& object, float mass, bool kinematic);
    /// A drivable strip child along `spline`, `width` wide, built now into a mesh collider.
    static Engine::SceneObject& StripCollider(Engine::SceneObject& parent, const std::string& name,
                                              Engine::SplineComponent& spline, float width,
                                              const std::string& tag);
    /// A child with its own spline through `points` (local to the child), extruded with `profile`.
    static Engine::SplineMeshComponent& ExtrudedChild(Engine::SceneObject& parent, const std::string& name,
                                                      Engine::SplineComponent& spline,
                                                      Engine::MeshData profile, glm::vec2 scale,
                                                      const std::string& material);
    /// The colour of the `k`-th block from the bottom of a gate pillar: bands that read as a gate from
    /// far away and as loose blocks once knocked.
    static glm::vec4 GateBlockColour(int k);
    /// Repeats of a one-unit profile that keep its slices about `sliceLength` apart along `length`.
    static int RepeatsFor(double length, float sliceLength = 8.0f);
};

}  // namespace GamePlay::Track::Content
