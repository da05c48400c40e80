#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class Collider;
class Scene;
class SceneObject;
class Transform;
struct ContactInfo;

/// A behaviour attached to a scene object. The scene calls, in this order over its life:
/// Awake (creation), OnEnable, Start (once, before the first Update or FixedUpdate), then each frame
/// FixedUpdate (per physics step), contact and trigger hooks (after each step), Update, LateUpdate;
/// OnDisable when it or its object is switched off; OnDestroy when destroyed.
/// A component whose class does not override FixedUpdate, Update or LateUpdate is visited for that hook
/// once; after the empty base version has run, the scene stops visiting it for that hook.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// Runs `routine` at once up to its first wait; it then resumes between frames and ends with this
    /// component's object (destroyed or deactivated).
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContactEnter(const ContactInfo&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Scene;

    /// Tells the scene that this component's class leaves the hook `tick` (a Scene::Tick bit) empty.
    void StopTicking(uint8_t tick);

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;
    bool destroyQueued_ = false;
    size_t sceneSlot_ = 0;
};

}  // namespace Engine

#include "engine/core/SceneObject.h"

namespace Engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace Engine
