#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyId.h"
#include "engine/scene/PhysicsScene.h"

namespace Engine {

class SceneObject;
class Transform;

/// Private to the scene's physics: every registered Collider and Rigidbody, the bodies built for them,
/// and what they looked like when last synced. A body's user data names its registry slot and the
/// slot's generation, so an event about a body whose owner is gone resolves to nothing.
///
/// It watches the transforms of its entries' objects, and Rigidbody fields tell it when they change, so a
/// step visits only the entries that changed or moved instead of every one.
class PhysicsScene::Registry final : private Transform::Watcher {
public:
    /// One side of an event. The collider is null when the owner is gone.
    struct Side {
        Collider* collider = nullptr;
        Rigidbody* rigidbody = nullptr;
    };

    explicit Registry(PhysicsWorld& world);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    /// Component hooks: enabled (registering on first use), disabled, destroyed.
    void Enable(Collider& collider);
    void Disable(Collider& collider);
    void Remove(Collider& collider);
    void Enable(Rigidbody& body);
    void Disable(Rigidbody& body);
    void Remove(Rigidbody& body);
    /// Rebuild at the next sync; ignored for components not registered yet (they build when enabled).
    void MarkDirty(Collider& collider);
    void MarkDirty(Rigidbody& body);
    /// A field of `body` changed: look at it at the next sync.
    void MarkChanged(const Rigidbody& body);

    /// Builds what is pending and moves what moved; calls no component code.
    void Sync();
    /// Writes the pose of every body the step moved to its object's transform.
    void WriteBack();

    /// The owner of a body; on a body of several colliders the collider whose centre is nearest `point`.
    Side Resolve(uint64_t userData, const glm::vec3& point) const;
    /// The owner of a body; on a body of several colliders its first collider.
    Side Resolve(uint64_t userData) const;
    uint64_t UserDataOf(const Rigidbody& body) const;
    PhysicsScene::SyncCounts LastSyncCounts() const { return counts_; }

private:
    struct Entry {
        // What every sync reads of every entry comes first, to share one cache line.
        bool inUse = false;
        bool isRigidbody = false;
        bool versionKnown = false;
        /// Waiting in `changed_` for the next sync.
        bool queued = false;
        /// The next entry of the same object (the transform names the first), or -1.
        int32_t nextOnObject = -1;
        /// Raw object layer at the last sync, and the transform version `world` was read at.
        int layer = 0;
        uint32_t version = 0;
        /// The component's object; it outlives the entry, which goes in the component's OnDestroy.
        const SceneObject* object = nullptr;
        uint32_t generation = 1;
        Handle<Collider> collider;
        /// For a rigid body's entry, the body; for a collider's, the Rigidbody it was attached to when built.
        Handle<Rigidbody> rigidbody;
        /// Pose and scale at the last sync.
        glm::mat4 world{1.0f};
        glm::vec3 scale{1.0f};
    };
    struct DirtySlot {
        int32_t slot;
        uint32_t generation;
    };

    int32_t Allocate(const SceneObject& object);
    void Free(int32_t slot);
    void StartWatching(int32_t slot);
    void StopWatching(int32_t slot);
    void OnTransformChanged(int32_t key) override;
    void Queue(int32_t slot);
    void SyncChanged();
    uint64_t UserData(int32_t slot) const;
    const Entry* Find(uint64_t userData) const;
    void Remember(Entry& entry, const SceneObject& object);
    /// Notes the pose just read into `entry.world`; until the transform changes the entry can be skipped.
    static void NoteVersion(Entry& entry, const Transform& transform);
    /// True when neither the transform nor the layer changed since `entry` was last synced.
    static bool Unchanged(const Entry& entry);
    /// True when syncing `body` (of `entry`) would change nothing: no body, or nothing moved or changed.
    static bool Settled(const Entry& entry, const Rigidbody& body);
    int ValidLayer(const SceneObject& object) const;

    void ProcessDirty();
    void RebuildCollider(int32_t slot, Collider& collider);
    void BuildOwnBody(int32_t slot, Collider& collider, Rigidbody* attached);
    void RebuildRigidbody(int32_t slot, Rigidbody& body);
    BodyId BuildRigidbody(int32_t slot, Rigidbody& body, const std::vector<Collider*>& parts);
    void CollectParts(const SceneObject& object, const Rigidbody& body, std::vector<Collider*>& parts) const;
    void DetachParts(Rigidbody& body);
    void MarkSubtreeDirty(const SceneObject& root);

    void SyncCollider(int32_t slot, Collider& collider);
    void SyncRigidbody(int32_t slot, Rigidbody& body);

    PhysicsWorld& world_;
    std::vector<Entry> entries_;
    std::vector<int32_t> freeSlots_;
    std::vector<DirtySlot> dirty_;
    /// Entries whose transform, layer or fields changed since the last sync, and the batch being synced.
    std::vector<DirtySlot> changed_;
    std::vector<DirtySlot> syncing_;
    PhysicsScene::SyncCounts counts_;
    /// Scratch for WriteBack, kept so that a step allocates nothing.
    std::vector<int32_t> movedSlots_;
};

}  // namespace Engine
