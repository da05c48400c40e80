#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneExtension.h"
#include "engine/core/Template.h"

namespace Engine {

class Component;
class SceneObject;

/// Owns every scene object and runs the frame:
/// fixed steps (FixedUpdate, extensions' FixedStep) -> Update -> routines -> extensions' FrameUpdate
/// -> LateUpdate -> extensions' LateFrame; then EndFrame releases what was destroyed and loads a
/// requested scene. Iteration runs over a stable list, so creating or destroying during a callback is safe.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Builds a fresh copy of `recipe` under `parent`; all of its Awake handlers run before this returns.
    SceneObject& Instantiate(const Template& recipe, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const TemplateRef& recipe, SceneObject* parent = nullptr);
    /// Deferred to the end of the frame; takes the children with it.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    /// Scene builders by name; LoadScene replaces every non-persistent object at the end of the frame.
    void RegisterScene(const std::string& name, std::function<void(Scene&)> build);
    bool LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }

    /// One frame of `realSeconds` up to and including LateFrame (rendering may follow), then EndFrame.
    void RunFrame(float realSeconds);
    void EndFrame();
    /// RunFrame followed by EndFrame.
    void Step(float realSeconds) {
        RunFrame(realSeconds);
        EndFrame();
    }

    /// The scene's extension of type T, created (with this scene) on first use.
    template <class T>
    T& Extension();
    template <class T>
    T* FindExtension() const;

    RoutineScheduler& Routines() { return routines_; }
    /// True when frames are drawn (a window or a screenshot run). Work that only changes what is seen
    /// may be skipped while nothing draws, as in headless runs and tests.
    bool IsDrawn() const { return drawn_; }
    void SetDrawn(bool drawn) { drawn_ = drawn; }
    SceneObject* FindObject(const std::string& name) const;
    std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) const;
    size_t ObjectCount() const { return objects_.size(); }
    const std::vector<SceneObject*>& Roots() const { return roots_; }

private:
    friend class SceneObject;
    friend class Component;

    /// The per-frame hooks, as bits of `ticks_`.
    static constexpr uint8_t TICK_FIXED = 1;
    static constexpr uint8_t TICK_UPDATE = 2;
    static constexpr uint8_t TICK_LATE = 4;
    static constexpr uint8_t TICK_ALL = TICK_FIXED | TICK_UPDATE | TICK_LATE;
    static constexpr size_t TICK_KINDS = 3;

    void OnAttached(Component& component);
    void Wake(SceneObject& object);
    void WakeComponent(Component& component);
    void Sleep(SceneObject& object);
    void QueueStart(Component& component);
    void RunStarts();
    template <class Call>
    void ForEachTicking(uint8_t tick, Call call);
    std::vector<uint32_t>& TickingList(uint8_t tick);
    /// After compaction moved the components down: renumbers the ticking lists through `newSlots`.
    void RenumberTicking(const std::vector<uint32_t>& newSlots);
    void StopTicking(const Component& component, uint8_t tick);
    void ReleaseDestroyed();
    void ReleaseObject(SceneObject& object);
    void ReleaseComponent(Component& component);
    void MarkDestroyed(SceneObject& object);
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> components_;
    /// By scene slot, beside `components_`: the hooks still worth calling. Kept apart from the
    /// components so a frame's walk reads one byte per component, not the component itself.
    std::vector<uint8_t> ticks_;
    /// Per hook, in slot order, the slots whose bit in `ticks_` may still be set: a walk visits these
    /// only, and drops the slots that stopped ticking as it passes them.
    std::vector<uint32_t> ticking_[TICK_KINDS];
    /// Scratch for compaction, kept so that a frame that destroys something allocates nothing.
    std::vector<uint32_t> newSlots_;
    std::vector<Handle<Component>> pendingStarts_;
    /// The starts RunStarts is running, apart from those they queue.
    std::vector<Handle<Component>> startBatch_;
    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneExtension>>> extensions_;
    std::map<std::string, std::function<void(Scene&)>> sceneBuilders_;
    std::string activeScene_;
    std::string pendingScene_;
    RoutineScheduler routines_;
    int instantiating_ = 0;
    bool drawn_ = false;
    bool componentsDirty_ = false;
};

template <class T>
T& Scene::Extension() {
    if (T* found = FindExtension<T>()) {
        return *found;
    }
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    extensions_.emplace_back(std::type_index(typeid(T)), std::move(created));
    return ref;
}

template <class T>
T* Scene::FindExtension() const {
    for (const auto& [type, extension] : extensions_) {
        if (type == std::type_index(typeid(T))) {
            return static_cast<T*>(extension.get());
        }
    }
    return nullptr;
}

}  // namespace Engine
