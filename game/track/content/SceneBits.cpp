/*
 * Builds the scene objects that track templates are put together from. Drawn children come from
 * MeshChild, which BoxChild builds on, while StripCollider makes a child with collision but no
 * renderer. SolidBox and LooseBody instead add physics to an object that already exists. Both
 * spline helpers keep a pointer to the caller's spline in the component they add, so the spline
 * has to stay alive as long as that component uses it.
 */
#include "game/track/content/SceneBits.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Collider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/PathMeshComponent.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SplineComponent.h"
#include "engine/scene/SplineMeshComponent.h"
#include "game/track/content/TrackLayers.h"
#include "game/track/content/TrackMaterials.h"
#include "game/track/content/TrackMeshes.h"

namespace GamePlay::Track::Content {

Engine::SceneObject& SceneBits::MeshChild(Engine::SceneObject& parent, const std::string& name,
                                          const Engine::MeshData& mesh, const std::string& material,
                                          glm::vec3 position) {
    Engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent);
    child.GetTransform().SetLocalPosition(position);
    // Each child gets its own copy of the mesh, so editing one leaves the others alone; the
    // material is shared by name.
    child.AddComponent<Engine::MeshFilter>().SetMesh(std::make_shared<Engine::MeshData>(mesh));
    child.AddComponent<Engine::MeshRenderer>().material = TrackMaterials::Get(material);
    return child;
}

Engine::SceneObject& SceneBits::BoxChild(Engine::SceneObject& parent, const std::string& name,
                                         glm::vec3 position, glm::vec3 size, const std::string& material,
                                         bool solid) {
    // Built on the first call and reused. The box spans -0.5 to 0.5 on each axis, so the scale
    // equals the size in local units: a size of (4, 1, 2) reaches 2 to either side of `position`
    // in x.
    static const Engine::MeshData box = TrackMeshes::Box();
    Engine::SceneObject& child = MeshChild(parent, name, box, material, position);
    child.GetTransform().SetLocalScale(size);
    if (solid) {
        child.AddComponent<Engine::BoxCollider>();
    }
    return child;
}

void SceneBits::SolidBox(Engine::SceneObject& object, const std::string& tag, int layer) {
    object.SetTag(tag);
    object.SetLayer(layer);
    // A box made with `solid` already has its collider, so this keeps it from getting a second
    // one.
    if (!object.GetComponent<Engine::BoxCollider>()) {
        object.AddComponent<Engine::BoxCollider>();
    }
}

void SceneBits::LooseBody(Engine::SceneObject& object, float mass, bool kinematic) {
    auto& body = object.AddComponent<Engine::Rigidbody>();
    body.mass = mass;
    body.allowSleep = true;
    body.SetKinematic(kinematic);
    // Replaces any layer set before, so a SolidBox layer survives only if SolidBox is called
    // afterwards.
    object.SetLayer(TrackLayers::OBSTACLE);
}

Engine::SceneObject& SceneBits::StripCollider(Engine::SceneObject& parent, const std::string& name,
                                              Engine::SplineComponent& spline, float width,
                                              const std::string& tag) {
    Engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent);
    child.SetTag(tag);
    child.SetLayer(TrackLayers::ROAD);
    auto& filter = child.AddComponent<Engine::MeshFilter>();
    auto& strip = child.AddComponent<Engine::PathMeshComponent>();
    strip.source = &spline;
    strip.builder.width = width;
    // Source and width must be set before this call, and the collider below takes the filter's
    // mesh after it.
    strip.RebuildImmediate();
    child.AddComponent<Engine::MeshCollider>().SetMesh(filter.mesh);
    // The strip is needed only for the build; the collider has been given the mesh by now.
    parent.GetScene().Destroy(strip);
    return child;
}

Engine::SplineMeshComponent& SceneBits::ExtrudedChild(Engine::SceneObject& parent, const std::string& name,
                                                      Engine::SplineComponent& spline,
                                                      Engine::MeshData profile, glm::vec2 scale,
                                                      const std::string& material) {
    Engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent);
    child.AddComponent<Engine::MeshFilter>();
    child.AddComponent<Engine::MeshRenderer>().material = TrackMaterials::Get(material);
    auto& mesh = child.AddComponent<Engine::SplineMeshComponent>();
    mesh.source = &spline;
    // The length is read once, here, so the spline needs its final points before the call; later
    // changes do not alter the repeat count.
    mesh.extruder.channels.push_back({std::move(profile), scale, RepeatsFor(spline.Length())});
    return mesh;
}

int SceneBits::RepeatsFor(double length, float sliceLength) {
    // Rounding up keeps slices no further apart than `sliceLength`: 20 / 8 gives 3 repeats of
    // about 6.7. A zero length still gives one.
    return std::max(1, static_cast<int>(std::ceil(length / sliceLength)));
}

glm::vec4 SceneBits::GateBlockColour(int k) {
    return k % 2 == 0 ? glm::vec4(0.18f, 0.55f, 1.0f, 1) : glm::vec4(1, 1, 1, 1);
}

}  // namespace GamePlay::Track::Content
