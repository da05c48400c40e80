/*
 * Supplies the fixture, object builders and recording listener shared by the physics tests. A test
 * builds objects with the helpers, advances them with Steps and reads what happened from the
 * journal or the physics extension. Listeners write to the fixture's journal by reference, which
 * ties their lifetime to it.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/mesh/MeshData.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Collider.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"

namespace Engine::Testing {

// Seconds per fixed step, so 50 steps make one second.
inline constexpr float STEP = 0.02f;

/// What the listeners heard, one line per call: "receiver event other".
struct Journal {
    // The receiver is the name given to the listener, while self and other are the names of the
    // collider objects. They differ when a body hears of a contact made by a child's collider.
    struct Contact {
        std::string receiver;
        std::string self;
        std::string other;
        bool otherHasBody = false;
        glm::vec3 normal{0};
        float impulse = 0;
    };
    std::vector<std::string> lines;
    std::vector<Contact> contacts;
};

class Listener : public Component {
public:
    // The journal is held by reference and must outlive the listener. The name is the label used
    // in the journal and need not equal the object's name.
    Listener(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    void OnContactEnter(const ContactInfo& info) override {
        // Names are copied as strings, so an entry stays readable after the objects are destroyed.
        // The values must follow the order of Contact's fields.
        journal_.contacts.push_back({name_, info.self->GetSceneObject().Name(),
                                     info.other->GetSceneObject().Name(), info.otherBody != nullptr,
                                     info.normal, info.impulse});
    }
    void OnTriggerEnter(Collider& other) override {
        journal_.lines.push_back(name_ + " enter " + other.GetSceneObject().Name());
    }
    void OnTriggerExit(Collider& other) override {
        // The other object's name is read during the call, so it must still be readable when its
        // destruction is what ended the overlap.
        journal_.lines.push_back(name_ + " exit " + other.GetSceneObject().Name());
    }

private:
    Journal& journal_;
    std::string name_;
};

/// A flat grid of `cells` × `cells` unit squares on y = 0 from the origin towards +x and +z, facing up.
inline std::shared_ptr<MeshData> FlatGrid(int cells) {
    // Vertices are stored with z running fastest, cells + 1 to a row; with 10 cells the vertex at
    // i = 1, j = 0 has index 11.
    auto mesh = std::make_shared<MeshData>();
    for (int i = 0; i <= cells; ++i) {
        for (int j = 0; j <= cells; ++j) {
            mesh->positions.push_back({float(i), 0.0f, float(j)});
        }
    }
    const auto at = [cells](int i, int j) { return static_cast<uint32_t>(i * (cells + 1) + j); };
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            // The order +z before +x makes the cross product point to +y. Reversing it would turn
            // the surface downwards.
            mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
            mesh->indices.insert(mesh->indices.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    }
    return mesh;
}

/// The least scene for physics tests: one scene, its physics, a journal the listeners write to.
class PhysicsTestScene : public ::testing::Test {
protected:
    // Time is reset through a static call, so one test's clock does not carry over into the next.
    void SetUp() override { Time::Reset(); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(STEP);
        }
    }

    /// A static box whose top face is at y = 0.
    SceneObject& Ground(const std::string& name = "ground") {
        SceneObject& ground = scene.CreateObject(name);
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        // Without a Rigidbody the box stays static. It reaches 20 units from the centre along x
        // and z.
        ground.AddComponent<BoxCollider>().SetSize({40, 1, 40});
        return ground;
    }

    // A unit box placed by its centre, so it rests at y = 0.5 on the ground.
    SceneObject& Crate(const std::string& name, const glm::vec3& position) {
        SceneObject& crate = scene.CreateObject(name);
        crate.GetTransform().SetPosition(position);
        crate.AddComponent<Rigidbody>();
        crate.AddComponent<BoxCollider>();
        return crate;
    }

    SceneObject& Ball(const std::string& name, const glm::vec3& position) {
        SceneObject& ball = scene.CreateObject(name);
        ball.GetTransform().SetPosition(position);
        // With gravity off, a ball given a velocity keeps a straight path that can be worked out
        // exactly.
        ball.AddComponent<Rigidbody>().useGravity = false;
        ball.AddComponent<SphereCollider>().SetRadius(0.5f);
        return ball;
    }

    SceneObject& Trigger(const std::string& name, const glm::vec3& position) {
        SceneObject& gate = scene.CreateObject(name);
        gate.GetTransform().SetPosition(position);
        BoxCollider& box = gate.AddComponent<BoxCollider>();
        // Covers one unit to each side of the position.
        box.SetSize({2, 2, 2});
        box.SetTrigger(true);
        return gate;
    }

    // Members are destroyed in reverse order, so the journal outlives the scene and its listeners.
    // The physics reference is taken from the scene and has to be declared after it.
    Journal journal;
    Scene scene;
    PhysicsScene& physics = scene.Extension<PhysicsScene>();
};

}  // namespace Engine::Testing
