/*
 * Keeps the object tree and its components, and takes them through waking, starting, ticking and
 * release. Attached components get a slot shared by `components_` and `ticks_`, and the ticking
 * lists refer to those slots by number. RunFrame calls the handlers in a fixed order, while
 * destruction merely queues handles that EndFrame later releases. Slots therefore stay put during
 * a frame, and are compacted only after the release queues have drained.
 */
#include "engine/core/Scene.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

Scene::Scene() = default;

// Persistent roots go too. Extensions are cleared last, so the OnDisable and OnDestroy handlers
// can still reach them.
Scene::~Scene() {
    for (SceneObject* root : std::vector<SceneObject*>(roots_)) {
        MarkDestroyed(*root);
    }
    ReleaseDestroyed();
    extensions_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    ref.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    AddRoot(ref);
    if (parent) {
        // A new object begins as a root and is then moved; passing false keeps its local pose, so
        // it follows the parent's transform.
        ref.SetParent(parent, false);
    }
    return ref;
}

SceneObject& Scene::Instantiate(const Template& recipe, SceneObject* parent) {
    // While the counter is above zero OnAttached wakes nothing, so Awake handlers meet a fully
    // built tree. Nested calls raise it further, and waking is left to the outermost call.
    instantiating_++;
    SceneObject& root = CreateObject(recipe.name, parent);
    if (recipe.build) {
        recipe.build(root);
    }
    instantiating_--;
    if (instantiating_ == 0 && root.ActiveInHierarchy()) {
        Wake(root);
    }
    return root;
}

SceneObject& Scene::Instantiate(const TemplateRef& recipe, SceneObject* parent) {
    // A null reference yields a bare object with this name, so callers still get a valid
    // reference.
    static const Template empty{"(missing template)", {}};
    return Instantiate(recipe ? *recipe : empty, parent);
}

void Scene::AddRoot(SceneObject& object) {
    roots_.push_back(&object);
}

void Scene::RemoveRoot(SceneObject& object) {
    std::erase(roots_, &object);
}

void Scene::OnAttached(Component& component) {
    // The three containers grow together: the slot indexes both `components_` and `ticks_`, and
    // appending it keeps every ticking list in slot order.
    component.sceneSlot_ = components_.size();
    components_.push_back(&component);
    ticks_.push_back(TICK_ALL);
    for (std::vector<uint32_t>& list : ticking_) {
        list.push_back(static_cast<uint32_t>(component.sceneSlot_));
    }
    if (instantiating_ == 0 && component.owner_->ActiveInHierarchy()) {
        WakeComponent(component);
    }
}

void Scene::WakeComponent(Component& component) {
    if (component.destroyQueued_ || component.owner_->destroyQueued_) {
        return;
    }
    // Awake runs once in a component's life, even if it is disabled. The flag is set before the
    // call so that a nested wake cannot repeat it.
    if (!component.awoken_) {
        component.awoken_ = true;
        component.Awake();
    }
    // Activity is checked again because Awake may have switched the object off. `enabledCalled_`
    // pairs each OnEnable with one later OnDisable.
    if (component.enabled_ && !component.enabledCalled_ && component.owner_->ActiveInHierarchy()) {
        component.enabledCalled_ = true;
        component.OnEnable();
        QueueStart(component);
    }
}

// Expects the ancestors to be active already; an inactive or queued object stops the descent for
// its whole subtree.
void Scene::Wake(SceneObject& object) {
    if (!object.activeSelf_ || object.destroyQueued_) {
        return;
    }
    // Index loops: a handler may add components or children while we walk.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        WakeComponent(*object.components_[i]);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        Wake(*object.children_[i]);
    }
}

void Scene::Sleep(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        Sleep(*object.children_[i]);
    }
}

void Scene::QueueStart(Component& component) {
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.emplace_back(&component);
    }
}

// Start handlers may queue further starts. Those go to `pendingStarts_`, leaving the batch being
// walked untouched, and the outer loop runs them before this returns.
void Scene::RunStarts() {
    while (!pendingStarts_.empty()) {
        // The two lists trade storage, so an object waking in a steady frame allocates nothing.
        startBatch_.swap(pendingStarts_);
        for (const Handle<Component>& handle : startBatch_) {
            Component* c = handle.Get();
            if (!c) {
                continue;
            }
            // Cleared before the test, so a component that is inactive now is skipped but can be
            // queued again at its next OnEnable.
            c->startQueued_ = false;
            if (!c->started_ && !c->destroyQueued_ && c->IsActiveAndEnabled()) {
                c->started_ = true;
                c->Start();
            }
        }
        startBatch_.clear();
    }
}

std::vector<uint32_t>& Scene::TickingList(uint8_t tick) {
    // Maps the bits to list indexes: 1 to 0, 2 to 1 and 4 to 2.
    return ticking_[tick == TICK_FIXED ? 0 : tick == TICK_UPDATE ? 1 : 2];
}

template <class Call>
void Scene::ForEachTicking(uint8_t tick, Call call) {
    // By index: components added during the walk are appended to the list and start next time;
    // destroyed ones stay allocated until EndFrame.
    std::vector<uint32_t>& list = TickingList(tick);
    // The count is fixed up front, so slots appended by a handler wait for the next walk.
    const size_t count = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t slot = list[i];
        if ((ticks_[slot] & tick) == 0) {
            continue;
        }
        Component* c = components_[slot];
        if (c && c->started_ && !c->destroyQueued_ && c->IsActiveAndEnabled()) {
            call(*c);
        }
        // The bit is read again because the call may have cleared it. Surviving slots are packed
        // to the front: if slot 2 stops in [0, 2, 5], the list becomes [0, 5], and anything
        // appended meanwhile stays behind them.
        if ((ticks_[slot] & tick) != 0) {
            list[kept++] = slot;
        }
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(count));
}

// Slots marked UINT32_MAX are gone. With slot 1 of four released, `newSlots` is {0, UINT32_MAX, 1,
// 2}, so a list [0, 1, 3] becomes [0, 2]. Order is kept, since compaction never reorders slots.
void Scene::RenumberTicking(const std::vector<uint32_t>& newSlots) {
    for (std::vector<uint32_t>& list : ticking_) {
        size_t kept = 0;
        for (const uint32_t slot : list) {
            if (newSlots[slot] != UINT32_MAX) {
                list[kept++] = newSlots[slot];
            }
        }
        list.resize(kept);
    }
}

void Scene::StopTicking(const Component& component, uint8_t tick) {
    const size_t slot = component.sceneSlot_;
    // Makes sure the slot holds this very component, so that no other component's bits are
    // cleared. The ticking lists drop the slot on their next walk.
    if (slot < components_.size() && components_[slot] == &component) {
        ticks_[slot] &= static_cast<uint8_t>(~tick);
    }
}

void Scene::RunFrame(float realSeconds) {
    Time::BeginFrame(realSeconds);
    for (auto& [type, extension] : extensions_) {
        extension->BeginFrame();
    }
    // ForEachTicking skips components that have not started, so starts run ahead of the walks. The
    // later calls let something created in a fixed step or in Update start in time for the next
    // phase of this frame.
    RunStarts();
    while (Time::BeginFixedStep()) {
        ForEachTicking(TICK_FIXED, [](Component& c) { c.FixedUpdate(); });
        // By index: a handler may create an extension during the pass, which moves the others.
        for (size_t i = 0; i < extensions_.size(); ++i) {
            extensions_[i].second->FixedStep(Time::fixedDeltaTime());
        }
        Time::EndFixedStep();
        RunStarts();
    }
    ForEachTicking(TICK_UPDATE, [](Component& c) { c.Update(); });
    routines_.Tick();
    for (size_t i = 0; i < extensions_.size(); ++i) {
        extensions_[i].second->FrameUpdate();
    }
    RunStarts();
    ForEachTicking(TICK_LATE, [](Component& c) { c.LateUpdate(); });
    for (size_t i = 0; i < extensions_.size(); ++i) {
        extensions_[i].second->LateFrame();
    }
}

void Scene::EndFrame() {
    ReleaseDestroyed();
    if (!pendingScene_.empty()) {
        // The request is cleared before any handler or builder runs, so a LoadScene call made by
        // them is kept for the next EndFrame.
        const std::string name = std::exchange(pendingScene_, {});
        for (SceneObject* root : std::vector<SceneObject*>(roots_)) {
            if (!root->persistent_) {
                MarkDestroyed(*root);
            }
        }
        // The old scene is fully released before the builder runs, so the builder never meets its
        // objects.
        ReleaseDestroyed();
        activeScene_ = name;
        sceneBuilders_[name](*this);
    }
}

void Scene::Destroy(SceneObject& object) {
    if (!object.destroyQueued_) {
        MarkDestroyed(object);
    }
}

void Scene::MarkDestroyed(SceneObject& object) {
    // Marks the top object alone; its children are marked when ReleaseObject reaches them.
    object.destroyQueued_ = true;
    destroyQueue_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (!component.destroyQueued_) {
        component.destroyQueued_ = true;
        componentDestroyQueue_.emplace_back(&component);
    }
}

void Scene::ReleaseDestroyed() {
    for (size_t i = 0; i < extensions_.size(); ++i) {
        extensions_[i].second->BeforeRelease();
    }
    // OnDestroy handlers may destroy more; loop until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Handle<Component>> components;
        // Swapping the queue out lets handlers queue more destruction without disturbing this
        // loop; the outer loop picks it up.
        components.swap(componentDestroyQueue_);
        for (const Handle<Component>& handle : components) {
            if (Component* c = handle.Get()) {
                ReleaseComponent(*c);
            }
        }
        std::vector<Handle<SceneObject>> objects;
        objects.swap(destroyQueue_);
        for (const Handle<SceneObject>& handle : objects) {
            // Null when it already went with a queued ancestor.
            if (SceneObject* o = handle.Get()) {
                ReleaseObject(*o);
            }
        }
    }
    if (componentsDirty_) {
        // Compaction waits until the queues are empty because releasing finds its entries through
        // `sceneSlot_`. Live components move down over the gaps, their tick bits with them, and
        // the lists are then renumbered to match.
        newSlots_.assign(components_.size(), UINT32_MAX);
        size_t kept = 0;
        for (size_t i = 0; i < components_.size(); ++i) {
            if (Component* c = components_[i]) {
                components_[kept] = c;
                ticks_[kept] = ticks_[i];
                newSlots_[i] = static_cast<uint32_t>(kept);
                c->sceneSlot_ = kept++;
            }
        }
        components_.resize(kept);
        ticks_.resize(kept);
        RenumberTicking(newSlots_);
        componentsDirty_ = false;
    }
}

void Scene::ReleaseComponent(Component& component) {
    if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        component.OnDisable();
    }
    // A component that never had Awake gets no OnDestroy either.
    if (component.awoken_) {
        component.OnDestroy();
    }
    // Routines are stopped and the slot cleared while the component still exists; erasing it from
    // its owner's list below destroys it.
    routines_.StopAll(component);
    components_[component.sceneSlot_] = nullptr;
    ticks_[component.sceneSlot_] = 0;
    componentsDirty_ = true;
    auto& list = component.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
    }
}

void Scene::ReleaseObject(SceneObject& object) {
    object.destroyQueued_ = true;
    // Children first: exits run bottom-up, the reverse of creation.
    while (!object.children_.empty()) {
        // Each call removes the child from `children_`, which is what ends this loop.
        ReleaseObject(*object.children_.back());
    }
    for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it) {
        Component& c = **it;
        c.destroyQueued_ = true;
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
        if (c.awoken_) {
            c.OnDestroy();
        }
        routines_.StopAll(c);
        components_[c.sceneSlot_] = nullptr;
        ticks_[c.sceneSlot_] = 0;
    }
    componentsDirty_ = true;
    if (object.parent_) {
        std::erase(object.parent_->children_, &object);
    } else {
        RemoveRoot(object);
    }
    const size_t index = object.sceneIndex_;
    object.sceneIndex_ = SIZE_MAX;
    // Removal in constant time: the last object takes the freed place and its index is updated.
    // With five objects, releasing index 1 moves index 4 there. `pop_back` then destroys the
    // object, so it must come last.
    std::swap(objects_[index], objects_.back());
    objects_[index]->sceneIndex_ = index;
    objects_.pop_back();
}

void Scene::RegisterScene(const std::string& name, std::function<void(Scene&)> build) {
    sceneBuilders_[name] = std::move(build);
}

bool Scene::LoadScene(const std::string& name) {
    // Uses `count` because `operator[]` would add an empty builder for an unknown name. Of several
    // requests in a frame, the last one wins.
    if (!sceneBuilders_.count(name)) {
        return false;
    }
    pendingScene_ = name;
    return true;
}

// Inactive objects are found as well. Removal reorders `objects_`, so among equal names the result
// need not be the oldest.
SceneObject* Scene::FindObject(const std::string& name) const {
    for (const auto& o : objects_) {
        if (o->Name() == name && !o->destroyQueued_) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(const std::string& tag) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_) {
        if (o->CompareTag(tag) && !o->destroyQueued_) {
            found.push_back(o.get());
        }
    }
    return found;
}

}  // namespace Engine
