#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/JointDef.h"

namespace Engine {

class PhysicsScene;
class Rigidbody;

/// Pins the Rigidbody on this object to `connectedBody` with a ball joint that limits swing and twist,
/// as between the bones of a rag doll. The joint exists while this component is enabled and both bodies
/// exist; the physics scene makes it at the next step once they do, and makes it again, at the bodies'
/// poses of that moment, whenever either body is rebuilt. Angles in degrees.
class Joint : public Component {
public:
    Handle<Rigidbody> connectedBody;
    /// Where the bodies are pinned and the twist axis, in this object's local space.
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float swingLimit = 45.0f;
    float twistLimit = 20.0f;

    /// Null until the joint is made.
    JointId Id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsScene;

    /// The Rigidbody on this object, looked up once it is there: the scene checks joints every step.
    Rigidbody* OwnBody();

    PhysicsScene* physics_ = nullptr;
    Handle<Rigidbody> own_;
    JointId id_;
    BodyId builtA_;
    BodyId builtB_;
};

}  // namespace Engine
