/*
 * Maintains the tree links and the cached active flag of scene nodes, and tells the scene when a
 * change affects what is running. Activation and re-parenting both refresh the flag through the
 * subtree, then use Sleep or Wake if the effective state changed. Children are plain pointers,
 * whereas components are owned here and registered with the scene by Attach.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace Engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::RefreshActiveInHierarchy() {
    // The parent's cached flag must already be current, so the refresh runs from the top down.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (SceneObject* child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    // Under an inactive parent the effective state does not change, so no handlers run.
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    if (!active && parentActive) {
        // Sleep comes before the flags change, so OnDisable handlers still see the object as
        // active; Wake needs them already updated.
        scene_.Sleep(*this);
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (active && parentActive) {
        scene_.Wake(*this);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) {
        return;
    }
    // The world pose depends on the parent chain, so it is read before the link changes.
    const glm::vec3 worldPosition = transform_.Position();
    const glm::quat worldRotation = transform_.Rotation();
    const bool wasActive = ActiveInHierarchy();
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        scene_.RemoveRoot(*this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        scene_.AddRoot(*this);
    }
    transform_.MarkDirty();
    RefreshActiveInHierarchy();
    if (keepWorld) {
        transform_.SetPositionAndRotation(worldPosition, worldRotation);
    }
    const bool isActive = ActiveInHierarchy();
    if (wasActive && !isActive) {
        scene_.Sleep(*this);
    } else if (!wasActive && isActive) {
        scene_.Wake(*this);
    }
}

SceneObject* SceneObject::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    // For "a/b/c" the head is "a" and the search goes on in that child with "b/c". Only the first
    // child with a matching name is followed.
    const std::string head = path.substr(0, slash);
    for (SceneObject* child : children_) {
        if (child->name_ == head) {
            return slash == std::string::npos ? child : child->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    // Comes last because it may run Awake, which needs the owner set and the component in the
    // list.
    scene_.OnAttached(ref);
    return ref;
}

}  // namespace Engine
