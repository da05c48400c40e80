/*
 * Checks the order in which a scene calls its components' hooks and the moments when objects
 * appear, vanish or change scene. Recording components append their name and the hook to one
 * shared journal, which the tests compare with the full expected sequence. Objects wake when they
 * become active, start before their first update, and leave at the end of a frame. The later tests
 * add or remove components and extensions around or during a running pass, where order is easiest
 * to upset.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneExtension.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

// Shared by all the recording components and emptied before each test, so entries from an earlier
// scene do not show up.
std::vector<std::string> journal;

// Writes an entry for each hook it overrides, so the journal shows the order across objects as
// well as within one.
class Recorder : public Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void Awake() override { journal.push_back(name_ + ".Awake"); }
    void OnEnable() override { journal.push_back(name_ + ".OnEnable"); }
    void Start() override { journal.push_back(name_ + ".Start"); }
    void Update() override { journal.push_back(name_ + ".Update"); }
    void OnDisable() override { journal.push_back(name_ + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(name_ + ".OnDestroy"); }

private:
    std::string name_;
};

class SceneLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        journal.clear();
    }
    Scene scene;
};

// Waking is done inside Instantiate, parent before child and each Awake directly followed by its
// OnEnable. Start waits for the next frame, where every Start comes before the first Update.
TEST_F(SceneLifecycleTest, InstantiateWakesWholeTreeBeforeAnyStart) {
    Template recipe{"car", [](SceneObject& root) {
                        root.AddComponent<Recorder>("root");
                        SceneObject& child = root.GetScene().CreateObject("wheel", &root);
                        child.AddComponent<Recorder>("child");
                    }};
    scene.Instantiate(recipe);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    journal.clear();
    scene.Step(1.0f / 60);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update"}));
}

// RunFrame and EndFrame are called apart to look between them. The doomed child still updates once
// in RunFrame, and only EndFrame disables and destroys it together with its parent.
TEST_F(SceneLifecycleTest, DestroyIsDeferredAndTakesChildren) {
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>("child");
    Handle<SceneObject> parentHandle(&parent);
    Handle<SceneObject> childHandle(&child);
    scene.Step(1.0f / 60);
    journal.clear();

    scene.Destroy(parent);
    EXPECT_TRUE(childHandle) << "still alive until the end of the frame";
    scene.RunFrame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Update"}));
    scene.EndFrame();
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Update", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// The child is due for removal twice, by its own call and through its parent, yet must be removed
// only once.
TEST_F(SceneLifecycleTest, DestroyingChildAndParentInSameFrameIsSafe) {
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent);
    scene.Destroy(parent);
    scene.Destroy(child);
    scene.Step(1.0f / 60);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// A component added to an inactive object gets no hook at all, not even Awake. The first
// activation brings all of them in order, and switching off again calls OnDisable at once, without
// a frame.
TEST_F(SceneLifecycleTest, InactiveObjectWakesWhenActivated) {
    SceneObject& object = scene.CreateObject("late");
    object.SetActive(false);
    object.AddComponent<Recorder>("late");
    scene.Step(1.0f / 60);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    scene.Step(1.0f / 60);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
    journal.clear();
    object.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.OnDisable"}));
}

TEST_F(SceneLifecycleTest, LoadSceneKeepsPersistentObjects) {
    scene.RegisterScene("Next", [](Scene& s) { s.CreateObject("fresh"); });
    SceneObject& keep = scene.CreateObject("managers");
    keep.SetPersistent();
    scene.CreateObject("old");
    ASSERT_TRUE(scene.LoadScene("Next"));
    // An unknown name is refused, and the refusal leaves the load of Next requested just before in
    // force.
    EXPECT_FALSE(scene.LoadScene("Missing"));
    scene.Step(1.0f / 60);
    EXPECT_NE(scene.FindObject("managers"), nullptr);
    EXPECT_NE(scene.FindObject("fresh"), nullptr);
    EXPECT_EQ(scene.FindObject("old"), nullptr);
    EXPECT_EQ(scene.ActiveSceneName(), "Next");
}

// Quiet components (no per-frame hooks) drop out of the frame's walks; the ones around them must keep
// their hooks when destroyed neighbours are compacted away and new components join.
class Ticker : public Component {
public:
    explicit Ticker(std::string name) : name_(std::move(name)) {}
    void FixedUpdate() override { journal.push_back(name_ + ".Fixed"); }
    void LateUpdate() override { journal.push_back(name_ + ".Late"); }

private:
    std::string name_;
};

class Quiet : public Component {};

TEST_F(SceneLifecycleTest, HooksKeepReachingTheirComponentsAsQuietNeighboursComeAndGo) {
    SceneObject& object = scene.CreateObject("object");
    Quiet& firstQuiet = object.AddComponent<Quiet>();
    object.AddComponent<Recorder>("a");
    Ticker& gone = object.AddComponent<Ticker>("gone");
    object.AddComponent<Quiet>();
    object.AddComponent<Ticker>("b");
    // 3 frames: the quiet ones are visited once and then skipped.
    for (int i = 0; i < 3; ++i) {
        scene.Step(0.02f);
    }
    // Removes one component without per-frame hooks and one with them, both ahead of b, so b's
    // place among the components shifts while its hooks must stay its own.
    scene.Destroy(firstQuiet);
    scene.Destroy(gone);
    scene.Step(0.02f);
    object.AddComponent<Quiet>();
    object.AddComponent<Recorder>("c");
    // Drops the waking of c and the earlier frames, so that only the next step is compared.
    journal.clear();
    scene.Step(0.05f);
    // 0.05 s holds at least two fixed steps of 0.02 s; only b has a FixedUpdate.
    EXPECT_GE(std::erase(journal, "b.Fixed"), 2u);
    // With the fixed steps taken out, whose number depends on time left over from earlier frames,
    // the rest is exact: c starts, then a and c update in the order they were added, then b has
    // its late update.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "a.Update", "c.Update", "b.Late"}));
}

// A component that adds others while the walk is passing it: they join after everything already there,
// start with the next frame and keep their place once the quiet one before them has dropped out.
class Spawner : public Component {
public:
    void Update() override {
        journal.push_back("spawner.Update");
        // Spawns on the first update only, so later frames show a settled order.
        if (!spawned_) {
            spawned_ = true;
            GetSceneObject().AddComponent<Quiet>();
            GetSceneObject().AddComponent<Recorder>("child");
        }
    }

private:
    bool spawned_ = false;
};

// The child wakes inside the spawner's update, before the component called "after" gets its turn.
// Its Start follows at the end of the same frame, and its first Update comes one frame later,
// behind "after".
TEST_F(SceneLifecycleTest, ComponentsAddedDuringAWalkTickFromTheNextFrameInOrder) {
    SceneObject& object = scene.CreateObject("object");
    object.AddComponent<Quiet>();
    object.AddComponent<Spawner>();
    object.AddComponent<Recorder>("after");
    scene.Step(0.02f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"after.Awake", "after.OnEnable", "after.Start", "spawner.Update",
                                        "child.Awake", "child.OnEnable", "after.Update", "child.Start"}))
        << "child joined during the walk: it starts this frame and updates from the next";
    for (int i = 0; i < 2; ++i) {
        journal.clear();
        scene.Step(0.02f);
        EXPECT_EQ(journal, (std::vector<std::string>{"spawner.Update", "after.Update", "child.Update"}));
    }
}

// Extensions come into being on first use; one first used by another extension's step (a contact
// handler starting a tween, say) must not upset the pass that is running.
template <int N>
class CountingExtension : public SceneExtension {
public:
    // Each N makes a type of its own, so the scene keeps a separate extension and step count for
    // each number.
    explicit CountingExtension(Scene&) {}
    void FixedStep(float) override { steps++; }
    int steps = 0;
};

class CreatingExtension : public SceneExtension {
public:
    explicit CreatingExtension(Scene& scene) : scene_(scene) {}
    // The sequence 0 to 7 is shifted by one, so this asks for the counters 1 to 8 and leaves 0 to
    // the test. It runs in every fixed step, but only the first request for a type creates it.
    void FixedStep(float) override { Create(std::make_integer_sequence<int, 8>{}); }

private:
    template <int... N>
    void Create(std::integer_sequence<int, N...>) {
        (scene_.Extension<CountingExtension<N + 1>>(), ...);
    }
    Scene& scene_;
};

TEST_F(SceneLifecycleTest, ExtensionsCreatedDuringAStepJoinSafely) {
    scene.Extension<CreatingExtension>();
    scene.Extension<CountingExtension<0>>();
    Time::SetFixedDeltaTime(0.02f);
    // Five frames give the counters born during the first fixed step later passes in which they
    // are stepped themselves.
    for (int i = 0; i < 5; ++i) {
        scene.Step(0.02f);
    }
    EXPECT_GT(scene.Extension<CountingExtension<0>>().steps, 0);
    // Asking for the extension here would create it if it were absent, but with a count of 0. A
    // count above 0 shows that it was created during a step and then took part in the passes.
    EXPECT_GT(scene.Extension<CountingExtension<8>>().steps, 0);
}

}  // namespace
