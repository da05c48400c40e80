/*
 * Keeps the world's bodies in line with the scene's colliders and Rigidbodies. A component gets a
 * slot in entries_ when first enabled and keeps it until removed; slot and generation together are
 * its body's user data, which leads from a hit or contact back to the component. Two lists feed
 * Sync: dirty_ holds what must be built anew, changed_ what may only need a new pose, layer or
 * field value. Sync belongs before a step and WriteBack after it. Solid colliders under a
 * Rigidbody share that one body, while other colliders get bodies of their own.
 */
#include "engine/scene/PhysicsSceneRegistry.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshData.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Collider.h"
#include "engine/scene/ColliderShapeFactory.h"
#include "engine/scene/Rigidbody.h"

namespace Engine {

namespace {

// User data carries the slot in its low 32 bits and the generation in the high 32.
constexpr uint64_t SLOT_BITS = 0xffffffffull;

void Report(const SceneObject& object, const std::string& problem) {
    Log::Write("physics: object '" + object.Name() + "': " + problem);
}

}  // namespace

PhysicsScene::Registry::Registry(PhysicsWorld& world) : world_(world) {}

// Transforms can outlive the registry, so none may keep a pointer to it. Several entries on one
// object share a single watch; the first one clears it and the others find nothing to do.
PhysicsScene::Registry::~Registry() {
    for (const Entry& entry : entries_) {
        if (entry.inUse && entry.object->GetTransform().WatchedBy() == this) {
            entry.object->GetTransform().Watch(nullptr, -1);
        }
    }
}

int32_t PhysicsScene::Registry::Allocate(const SceneObject& object) {
    int32_t slot = static_cast<int32_t>(entries_.size());
    if (freeSlots_.empty()) {
        entries_.emplace_back();
    } else {
        // A reused slot comes with the generation that Free raised, so ids from its earlier use do
        // not match the new owner.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    entries_[slot].inUse = true;
    entries_[slot].object = &object;
    StartWatching(slot);
    // A new entry is synced once even if nothing moves, to learn its transform's version.
    Queue(slot);
    ++counts_.registered;
    return slot;
}

void PhysicsScene::Registry::Free(int32_t slot) {
    // Has to come before the entry is reset, as it needs the entry's object and its link to the
    // next entry.
    StopWatching(slot);
    Entry& entry = entries_[slot];
    // Raising the generation makes every id still held for this slot stale, in dirty_, changed_
    // and the bodies' user data. UINT32_MAX is followed by 1 and not 0, as user data 0 stands for
    // no entry.
    const uint32_t next = entry.generation == UINT32_MAX ? 1 : entry.generation + 1;
    entry = Entry{};
    entry.generation = next;
    freeSlots_.push_back(slot);
    --counts_.registered;
}

// A transform holds one watcher and one key, so entries on the same object form a chain with the
// newest at its head. If slot 3 is there and slot 7 is added, the key becomes 7, slot 7 links to 3
// and slot 3 ends the chain with -1.
void PhysicsScene::Registry::StartWatching(int32_t slot) {
    Entry& entry = entries_[slot];
    const Transform& transform = entry.object->GetTransform();
    entry.nextOnObject = transform.WatchedBy() == this ? transform.WatchKey() : -1;
    transform.Watch(this, slot);
}

void PhysicsScene::Registry::StopWatching(int32_t slot) {
    const Entry& entry = entries_[slot];
    const Transform& transform = entry.object->GetTransform();
    // Removing the head passes the watch on to the next entry, or ends it when there is none.
    if (transform.WatchKey() == slot) {
        transform.Watch(entry.nextOnObject >= 0 ? this : nullptr, entry.nextOnObject);
        return;
    }
    // Otherwise the entry before this one is linked past it: taking 3 out of 9, 3, 1 leaves 9, 1.
    for (int32_t at = transform.WatchKey(); at >= 0; at = entries_[at].nextOnObject) {
        if (entries_[at].nextOnObject == slot) {
            entries_[at].nextOnObject = entry.nextOnObject;
            return;
        }
    }
}

// `key` is the head of the object's chain. All its entries are queued, since colliders and a
// Rigidbody on one object move together.
void PhysicsScene::Registry::OnTransformChanged(int32_t key) {
    for (int32_t slot = key; slot >= 0; slot = entries_[slot].nextOnObject) {
        Queue(slot);
    }
}

void PhysicsScene::Registry::Queue(int32_t slot) {
    Entry& entry = entries_[slot];
    // The flag keeps an entry from being listed again however often it moves before the next sync.
    if (!entry.queued) {
        entry.queued = true;
        changed_.push_back({slot, entry.generation});
    }
}

// A new field value does not touch the transform, so without this call it would give the next sync
// no reason to visit the body.
void PhysicsScene::Registry::MarkChanged(const Rigidbody& body) {
    if (body.entry_ >= 0) {
        Queue(body.entry_);
    }
}

// Slot 5 in generation 2 gives 0x0000000200000005.
uint64_t PhysicsScene::Registry::UserData(int32_t slot) const {
    return (uint64_t{entries_[slot].generation} << 32) | static_cast<uint32_t>(slot);
}

const PhysicsScene::Registry::Entry* PhysicsScene::Registry::Find(uint64_t userData) const {
    const uint64_t slot = userData & SLOT_BITS;
    if (slot >= entries_.size()) {
        return nullptr;
    }
    const Entry& entry = entries_[slot];
    // Once slot 5 is freed its generation goes from 2 to 3, so user data made with 2 finds
    // nothing, even when another component has taken the slot.
    return entry.inUse && entry.generation == (userData >> 32) ? &entry : nullptr;
}

uint64_t PhysicsScene::Registry::UserDataOf(const Rigidbody& body) const {
    return body.entry_ >= 0 ? UserData(body.entry_) : 0;
}

// Records what a body is built from. Scale is kept beside the matrix because a new scale needs new
// shapes, while a move only needs a new pose.
void PhysicsScene::Registry::Remember(Entry& entry, const SceneObject& object) {
    const Transform& transform = object.GetTransform();
    entry.layer = object.Layer();
    entry.world = transform.LocalToWorld();
    entry.scale = transform.LossyScale();
    NoteVersion(entry, transform);
}

void PhysicsScene::Registry::NoteVersion(Entry& entry, const Transform& transform) {
    entry.version = transform.Version();
    entry.versionKnown = true;
}

bool PhysicsScene::Registry::Unchanged(const Entry& entry) {
    // An entry whose version was never noted counts as changed, whatever number it holds.
    return entry.versionKnown && entry.object->GetTransform().Version() == entry.version &&
           entry.object->Layer() == entry.layer;
}

bool PhysicsScene::Registry::Settled(const Entry& entry, const Rigidbody& body) {
    // A resting prop is the common case: one look at its transform and fields, and nothing to do.
    const Rigidbody::Applied& applied = body.applied_;
    // Without a body there are no values to push; getting one is the work of ProcessDirty.
    return body.body_.IsNull() ||
           (Unchanged(entry) && body.mass == applied.mass && body.drag == applied.drag &&
            body.angularDrag == applied.angularDrag && body.useGravity == applied.useGravity &&
            body.continuousCollision == applied.continuousCollision &&
            body.angularFactor.Get() == applied.angularFactor);
}

int PhysicsScene::Registry::ValidLayer(const SceneObject& object) const {
    if (CollisionLayers::IsLayer(object.Layer())) {
        return object.Layer();
    }
    Report(object, "layer " + std::to_string(object.Layer()) + " is outside 0..31; using 0");
    return 0;
}

// --- Component hooks -------------------------------------------------------------------------------

void PhysicsScene::Registry::Enable(Collider& collider) {
    // There are three cases: a first enable takes a slot and asks for a build, a body kept by
    // Disable is switched on again, and a collider with neither is marked for a rebuild.
    if (collider.entry_ < 0) {
        collider.entry_ = Allocate(collider.GetSceneObject());
        entries_[collider.entry_].collider = &collider;
        // The flag may be left over from a slot that was freed while waiting. Its old dirty_ item
        // is stale, and with the flag still set MarkDirty would not queue a new one.
        collider.shapeDirty_ = false;
        MarkDirty(collider);
    } else if (!collider.staticBody_.IsNull()) {
        world_.SetEnabled(collider.staticBody_, true);
    } else {
        MarkDirty(collider);
    }
}

void PhysicsScene::Registry::Disable(Collider& collider) {
    if (collider.entry_ < 0) {
        return;
    }
    world_.SetEnabled(collider.staticBody_, false);
    // A part's shape sits inside the Rigidbody's body and cannot be switched off alone. The
    // rebuild leaves it out, because CollectParts skips disabled colliders.
    if (Rigidbody* body = entries_[collider.entry_].rigidbody.Get(); body && collider.inCompound_) {
        MarkDirty(*body);
    }
}

void PhysicsScene::Registry::Remove(Collider& collider) {
    if (collider.entry_ < 0) {
        return;
    }
    world_.DestroyBody(collider.staticBody_);
    collider.staticBody_ = {};
    // The link to the Rigidbody must be read before Free resets the entry.
    if (Rigidbody* body = entries_[collider.entry_].rigidbody.Get(); body && collider.inCompound_) {
        MarkDirty(*body);
    }
    collider.inCompound_ = false;
    Free(collider.entry_);
    collider.entry_ = -1;
}

void PhysicsScene::Registry::Enable(Rigidbody& body) {
    if (body.entry_ < 0) {
        body.entry_ = Allocate(body.GetSceneObject());
        entries_[body.entry_].rigidbody = &body;
        entries_[body.entry_].isRigidbody = true;
        // Cleared for the same reason as for a collider: a leftover flag would block the MarkDirty
        // that follows.
        body.shapeDirty_ = false;
        MarkDirty(body);
        // Colliders already below become parts of this body (or kinematic triggers following it).
        MarkSubtreeDirty(body.GetSceneObject());
    } else if (!body.body_.IsNull()) {
        world_.SetEnabled(body.body_, true);
    } else {
        MarkDirty(body);
    }
}

void PhysicsScene::Registry::Disable(Rigidbody& body) {
    // The body and its parts are kept, so Enable can just switch it on. If a rebuild ran in
    // between, no body is left and Enable marks it for building.
    world_.SetEnabled(body.body_, false);
}

void PhysicsScene::Registry::Remove(Rigidbody& body) {
    if (body.entry_ < 0) {
        return;
    }
    world_.DestroyBody(body.body_);
    body.body_ = {};
    // Its colliders stay behind as static colliders (unless they go too).
    for (const Handle<Collider>& part : body.parts_) {
        if (Collider* collider = part.Get()) {
            MarkDirty(*collider);
        }
    }
    // Empties parts_, so it must follow the loop that walks them.
    DetachParts(body);
    // Also reaches the triggers below, which are not in parts_ but were built as kinematic
    // followers of this body.
    MarkSubtreeDirty(body.GetSceneObject());
    Free(body.entry_);
    body.entry_ = -1;
}

void PhysicsScene::Registry::MarkDirty(Collider& collider) {
    if (collider.entry_ < 0 || collider.shapeDirty_) {
        return;
    }
    // The flag means a rebuild is waiting. The generation stored with the slot makes the request
    // lapse if the component is removed first.
    collider.shapeDirty_ = true;
    dirty_.push_back({collider.entry_, entries_[collider.entry_].generation});
}

void PhysicsScene::Registry::MarkDirty(Rigidbody& body) {
    if (body.entry_ < 0 || body.shapeDirty_) {
        return;
    }
    body.shapeDirty_ = true;
    dirty_.push_back({body.entry_, entries_[body.entry_].generation});
}

void PhysicsScene::Registry::MarkSubtreeDirty(const SceneObject& root) {
    for (Collider* collider : root.GetComponentsInChildren<Collider>(true)) {
        MarkDirty(*collider);
    }
}

// --- Building --------------------------------------------------------------------------------------

void PhysicsScene::Registry::ProcessDirty() {
    // Colliders first: they tell their Rigidbody to rebuild, which then happens once, with all of them.
    while (!dirty_.empty()) {
        // Taken out first because rebuilding a collider adds Rigidbodies to dirty_. One already in
        // this batch still has its flag set, so it is not added again and is built at the end of
        // this round; others come in the next.
        std::vector<DirtySlot> batch;
        batch.swap(dirty_);
        std::vector<DirtySlot> bodies;
        for (const DirtySlot& dirty : batch) {
            const Entry& entry = entries_[dirty.slot];
            if (!entry.inUse || entry.generation != dirty.generation) {
                continue;
            }
            if (entry.isRigidbody) {
                bodies.push_back(dirty);
            } else if (Collider* collider = entry.collider.Get(); collider && collider->shapeDirty_) {
                // Cleared before the rebuild, so that a mark made while it runs is queued and not
                // lost.
                collider->shapeDirty_ = false;
                RebuildCollider(dirty.slot, *collider);
            }
        }
        for (const DirtySlot& dirty : bodies) {
            const Entry& entry = entries_[dirty.slot];
            if (!entry.inUse || entry.generation != dirty.generation) {
                continue;
            }
            if (Rigidbody* body = entry.rigidbody.Get(); body && body->shapeDirty_) {
                body->shapeDirty_ = false;
                RebuildRigidbody(dirty.slot, *body);
            }
        }
    }
}

void PhysicsScene::Registry::RebuildCollider(int32_t slot, Collider& collider) {
    Rigidbody* attached = collider.AttachedRigidbody();
    // A part gets no body of its own. A trigger under a Rigidbody and a collider without one do,
    // in BuildOwnBody.
    const bool isPart = attached != nullptr && !collider.isTrigger;
    // The body it was in must also be rebuilt, or it would keep this collider's shape after it
    // moved to another parent. When both are the same Rigidbody, the second MarkDirty does
    // nothing.
    if (Rigidbody* previous = entries_[slot].rigidbody.Get(); previous && collider.inCompound_) {
        MarkDirty(*previous);
    }
    if (isPart) {
        MarkDirty(*attached);
    }
    entries_[slot].rigidbody = attached;
    world_.DestroyBody(collider.staticBody_);
    collider.staticBody_ = {};
    if (!isPart && collider.IsActiveAndEnabled()) {
        BuildOwnBody(slot, collider, attached);
    }
}

void PhysicsScene::Registry::BuildOwnBody(int32_t slot, Collider& collider, Rigidbody* attached) {
    const SceneObject& object = collider.GetSceneObject();
    const Transform& transform = object.GetTransform();
    // With pose, layer and version noted at the build, the next sync does not place the body a
    // second time.
    Remember(entries_[slot], object);
    std::deque<MeshData> scaledMeshes;
    std::string error;
    std::optional<ShapeDef> shape =
        ColliderShapeFactory::Make(collider, transform.LossyScale(), scaledMeshes, error);
    if (!shape) {
        // No shape and no error text means there is nothing to report; the collider is simply left
        // without a body.
        if (!error.empty()) {
            Report(object, error);
        }
        return;
    }
    BodyDef def;
    def.shape = std::move(*shape);
    // The body sits at the collider's centre, not the object's origin. SyncCollider uses the same
    // formula; if the two differed, the first move would shift the body.
    def.position = transform.TransformPoint(collider.center);
    def.rotation = transform.Rotation();
    // In Bullet a body of mass 0 is not moved by forces or collisions.
    def.mass = 0.0f;
    // A trigger under a Rigidbody is a body of its own that follows it (a compound cannot mix both kinds).
    def.isKinematic = attached != nullptr;
    def.isTrigger = collider.isTrigger;
    def.layer = ValidLayer(object);
    // The way back from body to component, used by Resolve.
    def.userData = UserData(slot);
    def.friction = collider.friction;
    def.restitution = collider.bounciness;
    collider.staticBody_ = world_.CreateBody(def);
    if (collider.staticBody_.IsNull()) {
        Report(object, "collider could not be built (see the line before)");
    }
}

void PhysicsScene::Registry::DetachParts(Rigidbody& body) {
    for (const Handle<Collider>& part : body.parts_) {
        if (Collider* collider = part.Get()) {
            collider->inCompound_ = false;
        }
    }
    body.parts_.clear();
}

void PhysicsScene::Registry::RebuildRigidbody(int32_t slot, Rigidbody& body) {
    // A rebuild (new layer of parts, new mass) must not stop a moving body.
    std::optional<glm::vec3> velocity;
    std::optional<glm::vec3> spin;
    // Must be read while the old body still exists.
    if (!body.body_.IsNull() && !body.isKinematic_) {
        velocity = world_.GetLinearVelocity(body.body_);
        spin = world_.GetAngularVelocity(body.body_);
    }
    world_.DestroyBody(body.body_);
    body.body_ = {};
    // Former parts are let go before the new set is collected, so one that has since left does not
    // stay marked as in this body.
    DetachParts(body);
    Remember(entries_[slot], body.GetSceneObject());
    // Checked after the old body is gone: an inactive Rigidbody ends up with none, and enabling it
    // asks for a build.
    if (!body.IsActiveAndEnabled()) {
        return;
    }
    std::vector<Collider*> parts;
    CollectParts(body.GetSceneObject(), body, parts);
    if (parts.empty()) {
        return;
    }
    body.body_ = BuildRigidbody(slot, body, parts);
    body.RememberApplied();
    if (body.body_.IsNull()) {
        return;
    }
    if (velocity) {
        world_.SetLinearVelocity(body.body_, *velocity);
        world_.SetAngularVelocity(body.body_, *spin);
    }
    // Comes after the carried-over velocities, which would otherwise overwrite any velocity set
    // here.
    body.ApplyPending();
}

void PhysicsScene::Registry::CollectParts(const SceneObject& object, const Rigidbody& body,
                                          std::vector<Collider*>& parts) const {
    // An inactive object also hides everything below it.
    if (!object.ActiveSelf()) {
        return;
    }
    // A Rigidbody further down owns its own subtree, so a collider never becomes a part of two
    // bodies.
    if (&object != &body.GetSceneObject() && object.GetComponent<Rigidbody>() != nullptr) {
        return;
    }
    for (const auto& component : object.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        // A collider without a slot is skipped because BuildRigidbody uses the slot as an index.
        // Triggers keep their own bodies.
        if (collider != nullptr && collider->entry_ >= 0 && collider->Enabled() && !collider->isTrigger) {
            parts.push_back(collider);
        }
    }
    for (const SceneObject* child : object.Children()) {
        CollectParts(*child, body, parts);
    }
}

BodyId PhysicsScene::Registry::BuildRigidbody(int32_t slot, Rigidbody& body,
                                              const std::vector<Collider*>& parts) {
    const SceneObject& object = body.GetSceneObject();
    // Shared by all parts and kept until the body is created. A deque does not move its elements
    // when it grows at the end, so references to earlier meshes stay valid.
    std::deque<MeshData> scaledMeshes;
    std::vector<ShapeDef> shapes;
    for (Collider* part : parts) {
        std::string error;
        std::optional<ShapeDef> shape = ColliderShapeFactory::MakePart(*part, object, scaledMeshes, error);
        if (!shape) {
            if (!error.empty()) {
                Report(part->GetSceneObject(), error);
            }
            // A part without a usable shape is left out and the others still form the body.
            continue;
        }
        shapes.push_back(std::move(*shape));
        // A body it had while standing alone must go, or the collider would be in the world twice,
        // once on its own and once in the compound.
        world_.DestroyBody(part->staticBody_);
        part->staticBody_ = {};
        part->inCompound_ = true;
        entries_[part->entry_].rigidbody = &body;
        body.parts_.emplace_back(part);
    }
    if (shapes.empty()) {
        return {};
    }
    float mass = body.mass;
    // NaN <= 0 is false, so the finite check is what catches NaN; it also catches infinity.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Report(object, "Rigidbody mass " + std::to_string(mass) + " is not positive; using 1 kg");
        mass = 1.0f;
    }
    // parts_ cannot be empty here, as each shape was stored together with its part. The first is
    // the first usable one met going down from the Rigidbody's object.
    const Collider& first = *body.parts_.front().Get();
    BodyDef def;
    def.shape = ColliderShapeFactory::Combine(std::move(shapes));
    // The object's own origin, unlike a lone collider's centre, so WriteBack can copy the body's
    // pose to the transform as it is.
    def.position = object.GetTransform().Position();
    def.rotation = object.GetTransform().Rotation();
    def.mass = mass;
    def.isKinematic = body.isKinematic_;
    def.layer = ValidLayer(object);
    def.userData = UserData(slot);
    def.drag = body.drag;
    def.angularDrag = body.angularDrag;
    // One material per body: the first collider's.
    def.friction = first.friction;
    def.restitution = first.bounciness;
    def.continuousCollision = body.continuousCollision;
    def.angularFactor = body.angularFactor.Get();
    def.useGravity = body.useGravity;
    def.allowSleep = body.allowSleep;
    const BodyId id = world_.CreateBody(def);
    if (id.IsNull()) {
        Report(object, "Rigidbody could not be built (see the line before)");
    }
    return id;
}

// --- Per step --------------------------------------------------------------------------------------

void PhysicsScene::Registry::Sync() {
    // Building first means the pass over changed entries finds new bodies with their poses already
    // noted.
    ProcessDirty();
    SyncChanged();
    // A collider rescaled under a Rigidbody asks for that body's rebuild.
    ProcessDirty();
}

void PhysicsScene::Registry::SyncChanged() {
    // Slot order, as a full walk would go: rebuilds create bodies, and their order is the world's.
    syncing_.swap(changed_);
    // The swap leaves changed_ empty, so anything queued during the loop waits for the next sync.
    std::sort(syncing_.begin(), syncing_.end(),
              [](const DirtySlot& a, const DirtySlot& b) { return a.slot < b.slot; });
    counts_.visited = 0;
    for (const DirtySlot& changed : syncing_) {
        Entry& entry = entries_[changed.slot];
        if (!entry.inUse || entry.generation != changed.generation) {
            continue;
        }
        // Cleared before the work, so a later change to the same entry can queue it again.
        entry.queued = false;
        ++counts_.visited;
        if (!entry.isRigidbody) {
            // Most colliders are static scenery: nothing to do unless their object moved.
            if (Unchanged(entry)) {
                continue;
            }
            if (Collider* collider = entry.collider.Get()) {
                SyncCollider(changed.slot, *collider);
            }
        } else if (Rigidbody* body = entry.rigidbody.Get(); body != nullptr && !Settled(entry, *body)) {
            SyncRigidbody(changed.slot, *body);
        }
    }
    syncing_.clear();
}

void PhysicsScene::Registry::SyncCollider(int32_t slot, Collider& collider) {
    Entry& entry = entries_[slot];
    const SceneObject& object = collider.GetSceneObject();
    const Transform& transform = object.GetTransform();
    if (collider.staticBody_.IsNull()) {
        // A part of a Rigidbody's body follows that body; a collider without a body gets one built
        // (and its pose remembered) when it is rebuilt.
        entry.layer = object.Layer();
        NoteVersion(entry, transform);
        return;
    }
    const glm::mat4& world = transform.LocalToWorld();
    // The version can differ while the matrix is the same, for example after a move there and
    // back; the body is then left alone.
    if (world != entry.world) {
        // Scale is built into the shape, so a scaled collider is rebuilt; the rebuild also notes
        // the new pose and version.
        if (transform.LossyScale() != entry.scale) {
            RebuildCollider(slot, collider);
            return;
        }
        world_.SetPosition(collider.staticBody_, transform.TransformPoint(collider.center));
        world_.SetRotation(collider.staticBody_, transform.Rotation());
        entry.world = world;
    }
    NoteVersion(entry, transform);
    if (object.Layer() != entry.layer) {
        // The object's own number is kept even when it is out of range, so ValidLayer reports it
        // once per change and not at every visit.
        entry.layer = object.Layer();
        world_.SetLayer(collider.staticBody_, ValidLayer(object));
    }
}

void PhysicsScene::Registry::SyncRigidbody(int32_t slot, Rigidbody& body) {
    if (body.body_.IsNull()) {
        return;
    }
    // Decided before anything is pushed, since a rebuild reads all the fields afresh and makes the
    // remaining steps needless.
    if (body.NeedsRebuild()) {
        RebuildRigidbody(slot, body);
        return;
    }
    body.PushFieldChanges();
    Entry& entry = entries_[slot];
    const SceneObject& object = body.GetSceneObject();
    const Transform& transform = object.GetTransform();
    // A visit caused by a field or layer alone skips the matrix comparison.
    if (!entry.versionKnown || transform.Version() != entry.version) {
        const glm::mat4& world = transform.LocalToWorld();
        if (world != entry.world) {
            if (transform.LossyScale() != entry.scale) {
                RebuildRigidbody(slot, body);
                return;
            }
            // Reached only when something other than WriteBack moved the object, because WriteBack
            // notes the poses it writes itself.
            world_.SetPosition(body.body_, transform.Position());
            world_.SetRotation(body.body_, transform.Rotation());
            entry.world = world;
        }
        NoteVersion(entry, transform);
    }
    if (object.Layer() != entry.layer) {
        entry.layer = object.Layer();
        world_.SetLayer(body.body_, ValidLayer(object));
    }
}

void PhysicsScene::Registry::WriteBack() {
    // Sleeping and kinematic bodies did not move: their transforms are already right. Slot order, as a
    // body may sit under another one's object and must be placed after it.
    movedSlots_.clear();
    for (const BodyId id : world_.MovingBodies()) {
        const uint64_t userData = world_.GetUserData(id);
        const Entry* entry = Find(userData);
        if (entry != nullptr && entry->isRigidbody) {
            // The id must be the Rigidbody's current body. The checks are made here, so the second
            // loop can use the slots without repeating them.
            if (const Rigidbody* body = entry->rigidbody.Get(); body != nullptr && body->body_ == id) {
                movedSlots_.push_back(static_cast<int32_t>(userData & SLOT_BITS));
            }
        }
    }
    std::sort(movedSlots_.begin(), movedSlots_.end());
    for (const int32_t slot : movedSlots_) {
        Entry& entry = entries_[slot];
        Rigidbody& body = *entry.rigidbody.Get();
        Transform& transform = body.GetTransform();
        transform.SetPositionAndRotation(world_.GetPosition(body.body_), world_.GetRotation(body.body_));
        // Setting the transform queues the entry. With matrix and version noted, the next sync
        // sees it as unchanged and does not push the pose back into the world.
        entry.world = transform.LocalToWorld();
        NoteVersion(entry, transform);
    }
}

// --- Lookups ---------------------------------------------------------------------------------------

PhysicsScene::Registry::Side PhysicsScene::Registry::Resolve(uint64_t userData,
                                                             const glm::vec3& point) const {
    const Entry* entry = Find(userData);
    // A collider with its own body needs no choice between parts, and an unknown entry gives an
    // empty side.
    if (entry == nullptr || !entry->isRigidbody) {
        return Resolve(userData);
    }
    Side side{nullptr, entry->rigidbody.Get()};
    if (side.rigidbody == nullptr) {
        return {};
    }
    float best = 0.0f;
    for (const Handle<Collider>& part : side.rigidbody->parts_) {
        Collider* collider = part.Get();
        if (collider == nullptr) {
            continue;
        }
        const glm::vec3 centre = collider->GetTransform().TransformPoint(collider->center);
        const glm::vec3 gap = centre - point;
        // Squared distances compare the same way as distances (gaps of 2 and 3 give 4 and 9), so
        // no root is needed.
        const float distance = glm::dot(gap, gap);
        // The null test lets the first living part in whatever its distance, so the starting 0 in
        // `best` is never compared. On a tie the earlier part stays.
        if (side.collider == nullptr || distance < best) {
            side.collider = collider;
            best = distance;
        }
    }
    // A body with no living part gives an empty side, so callers need to test only the collider.
    return side.collider ? side : Side{};
}

// For callers without a contact point, such as trigger events: a Rigidbody's body is represented
// by its first living part.
PhysicsScene::Registry::Side PhysicsScene::Registry::Resolve(uint64_t userData) const {
    const Entry* entry = Find(userData);
    if (entry == nullptr) {
        return {};
    }
    if (!entry->isRigidbody) {
        Collider* collider = entry->collider.Get();
        // The Rigidbody is null for a static collider. For a trigger under one it is set, which
        // lets Enter recognise the trigger's own body.
        return collider ? Side{collider, entry->rigidbody.Get()} : Side{};
    }
    Rigidbody* body = entry->rigidbody.Get();
    if (body == nullptr) {
        return {};
    }
    for (const Handle<Collider>& part : body->parts_) {
        if (Collider* collider = part.Get()) {
            return {collider, body};
        }
    }
    return {};
}

}  // namespace Engine
