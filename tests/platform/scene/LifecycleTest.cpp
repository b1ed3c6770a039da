/*
 * Takes scene objects through creation, activation, frames, copying, destruction and reload, and
 * compares the callbacks their components receive with an expected list. Recorder components
 * append to one shared list, which the fixture empties before each test and the tests empty again
 * between steps, so a comparison covers just what happened since the last clearing. Time moves on
 * only when a test calls Frames, so entries found before that call come from the scene operation
 * itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::Handle;

// The list is a static local and outlives a single test, so it has to be cleared between tests.
// Returning a reference lets the components and the tests work on the same list.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Logs every callback it receives, prefixed with its label.
class Recorder : public platform::Cloneable<Recorder> {
public:
    // Read at the moment of each callback. On an active object, Awake and OnEnable have already
    // been logged as "r" by the time a label set after AddComponent takes effect.
    std::string label = "r";
    // Mutes the three per-frame callbacks only; Start, notifications and teardown are still
    // logged.
    bool logFrames = true;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (logFrames) Note("FixedUpdate");
    }
    void Update() override {
        if (logFrames) Note("Update");
    }
    void LateUpdate() override {
        if (logFrames) Note("LateUpdate");
    }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "FocusLost"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { Calls().push_back(label + ":" + what); }
};

class LifecycleTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
        Load([](platform::Scene&) {});
    }
};

TEST_F(LifecycleTest, CallbacksOfOneComponentComeInTheDocumentedOrder) {
    GameObject& object = scene().CreateObject("thing");
    object.AddComponent<Recorder>();
    // The object is active, so AddComponent itself runs both callbacks; no frame has passed yet.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));

    Calls().clear();
    // 0.03 s: one physics step of 0.02 falls due in this frame.
    Frames(1, 0.03);
    // Start comes before the first physics step, not just before the first Update.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));

    Calls().clear();
    platform::Engine::NotifyFocus(false);
    platform::Engine::NotifyPause(true);
    // The 0.03 s frame left 0.01 s over after its step; 0.001 s more is still short of 0.02, so no
    // FixedUpdate is due.
    Frames(1, 0.001);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:FocusLost", "r:Pause", "r:Update", "r:LateUpdate"}));

    Calls().clear();
    object.SetActive(false);
    Frames(1);
    object.SetActive(true);
    // The frame run while inactive adds nothing. Reactivating repeats OnEnable but not Awake.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));

    Calls().clear();
    Handle<GameObject> handle(object);
    // Keeps frame callbacks out of the list, so the last comparison sees teardown alone.
    object.GetComponent<Recorder>()->logFrames = false;
    scene().Destroy(object);
    EXPECT_TRUE(handle.Alive()) << "destroy waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(handle.Get(), nullptr);
    // On a dead handle Get gives null while the arrow operator throws. The plain reference to the
    // object must not be used from here on.
    EXPECT_THROW(handle->name(), platform::MissingReferenceError);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivationToAwake) {
    GameObject& object = scene().CreateObject("sleeper");
    // Must come before AddComponent, which would run Awake at once on an active object.
    object.SetActive(false);
    object.AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(Calls().empty());
    object.SetActive(true);
    // No Start yet: that waits for a frame, and none has run since activation.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartOrUpdateUntilEnabled) {
    GameObject& object = scene().CreateObject("thing");
    auto& recorder = object.AddComponent<Recorder>();
    recorder.SetEnabled(false);
    Calls().clear();
    // Two frames of 0.01 s use up one whole physics step, so the single 0.01 s frame further down
    // has no FixedUpdate due.
    Frames(2, 0.01);
    EXPECT_TRUE(std::find(Calls().begin(), Calls().end(), "r:Start") == Calls().end());
    recorder.SetEnabled(true);
    // Drops the OnEnable that enabling logs, leaving only what the next frame calls.
    Calls().clear();
    Frames(1, 0.01);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyImmediateRunsCallbacksOfTheWholeSubtreeAtOnce) {
    GameObject& parent = scene().CreateObject("parent");
    parent.AddComponent<Recorder>().label = "p";
    GameObject& child = scene().CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>().label = "c";
    Handle<GameObject> childHandle(child);
    Calls().clear();
    scene().DestroyImmediate(parent);
    EXPECT_FALSE(childHandle.Alive());
    // Teardown makes two passes, parent before child in each: the whole subtree is disabled before
    // anything in it gets OnDestroy.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(scene().objects().size(), 0u);
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("bad update"); }
    };
    // Created before the recorder's object, so its Update throws first and the recorder's entries
    // show that the same phase carried on.
    GameObject& a = scene().CreateObject("thrower");
    a.AddComponent<Thrower>();
    GameObject& b = scene().CreateObject("after");
    b.AddComponent<Recorder>();
    testsupport::LogCapture log;
    Calls().clear();
    Frames(1, 0.001);
    // One frame means one throw, hence one line; it carries the object's name in brackets and the
    // exception's text.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("[thrower]"), std::string::npos);
    EXPECT_NE(log.lines[0].find("bad update"), std::string::npos);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, FindObjectsOfTypeSkipsInactiveObjects) {
    scene().CreateObject("one").AddComponent<Recorder>();
    GameObject& two = scene().CreateObject("two");
    two.AddComponent<Recorder>();
    two.SetActive(false);
    // The result follows the active state at the time of the call; no frame is needed in between.
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>().size(), 1u);
    two.SetActive(true);
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>().size(), 2u);
}

// A component that refers to a part of its own tree.
class Holder : public platform::Cloneable<Holder> {
public:
    Handle<Recorder> part;
    Handle<GameObject> outside;
};

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndRedirectsInnerReferences) {
    GameObject& outsider = scene().CreateObject("outsider");
    GameObject& original = platform::Templates::Create("Crate");
    GameObject& lid = platform::Templates::Create("Lid", &original.transform());
    lid.transform().SetLocalPosition({0, 1, 0});
    auto& recorder = lid.AddComponent<Recorder>();
    recorder.label = "lid";
    auto& holder = original.AddComponent<Holder>();
    holder.part = Handle<Recorder>(recorder);
    holder.outside = Handle<GameObject>(outsider);
    EXPECT_TRUE(Calls().empty()) << "templates get no callbacks";

    // The lid sits at (0, 1, 0) under the root, so a root at (5, 0, 0) without rotation puts the
    // copied lid at (5, 1, 0).
    GameObject& copy = scene().Instantiate(original, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    // Only the root of the copy gets the suffix; the lid below keeps its name.
    EXPECT_EQ(copy.name(), "Crate(Clone)");
    ASSERT_EQ(copy.transform().childCount(), 1u);
    GameObject& copiedLid = copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(copiedLid.name(), "Lid");
    EXPECT_FLOAT_EQ(copiedLid.transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(copiedLid.transform().position().y, 1.0f);
    auto* copiedHolder = copy.GetComponent<Holder>();
    ASSERT_NE(copiedHolder, nullptr);
    // The original handle pointed at the template's lid; the copy's must point at the recorder in
    // its own lid.
    EXPECT_EQ(copiedHolder->part.Get(), copiedLid.GetComponent<Recorder>());
    EXPECT_EQ(copiedHolder->outside.Get(), &outsider) << "references outside the tree are kept";
    // The label is already "lid" at Awake, so fields are copied before the callbacks run.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"lid:Awake", "lid:OnEnable"}));
}

// A copy placed inside the tree it copies (under the original itself, or
// under one of its children) copies the tree as it stood before the copy.
TEST_F(LifecycleTest, ACopyPlacedInsideItsOwnOriginalCopiesTheTreeAsItWas) {
    struct Case {
        const char* name;
        int parentDepth;  // 0: the original, 1: its first child, 2: that child's child
    };
    for (const Case& c : {Case{"under the original", 0}, Case{"under a child", 1}, Case{"under a grandchild", 2}}) {
        SCOPED_TRACE(c.name);
        GameObject& original = scene().CreateObject("Shelf");
        GameObject& board = scene().CreateObject("Board", &original.transform());
        scene().CreateObject("Nail", &board.transform());
        scene().CreateObject("Label", &original.transform());
        platform::Transform* parent = &original.transform();
        // Follows first children: depth 0 stays at Shelf, 1 reaches Board, 2 reaches Nail.
        for (int depth = 0; depth < c.parentDepth; ++depth) parent = parent->GetChild(0);
        const std::size_t childrenBefore = parent->childCount();

        GameObject& copy = scene().Instantiate(original, parent);

        EXPECT_EQ(copy.transform().parent(), parent);
        EXPECT_EQ(parent->childCount(), childrenBefore + 1);
        EXPECT_EQ(parent->GetChild(parent->childCount() - 1), &copy.transform()) << "the copy comes last";
        // Placed under the original, the copy becomes its third child; a walk that picked it up
        // would give three here.
        ASSERT_EQ(copy.transform().childCount(), 2u) << "the copy holds the original's two children only";
        platform::Transform& copiedBoard = *copy.transform().GetChild(0);
        EXPECT_EQ(copiedBoard.gameObject().name(), "Board");
        ASSERT_EQ(copiedBoard.childCount(), 1u);
        EXPECT_EQ(copiedBoard.GetChild(0)->gameObject().name(), "Nail");
        EXPECT_EQ(copiedBoard.GetChild(0)->childCount(), 0u);
        EXPECT_EQ(copy.transform().GetChild(1)->gameObject().name(), "Label");
        EXPECT_EQ(copy.transform().GetChild(1)->childCount(), 0u);
        // Takes the copy along, since it lies inside the original, and so clears the scene for the
        // next case.
        scene().DestroyImmediate(original);
    }
}

TEST_F(LifecycleTest, ComponentsThatCannotBeCopiedAreLeftOutWithAnError) {
    // Derives from Component directly instead of through Cloneable, which is what keeps it out of
    // the copy. The object itself is still copied.
    struct Plain : Component {};
    GameObject& original = platform::Templates::Create("Plain");
    original.AddComponent<Plain>();
    testsupport::LogCapture log;
    GameObject& copy = scene().Instantiate(original);
    EXPECT_EQ(copy.GetComponent<Plain>(), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

int g_survivesReload = 0;

TEST_F(LifecycleTest, ReloadRunsEveryDestructionCallbackAfterTheFrameAndRebuilds) {
    int builds = 0;
    platform::Engine::RegisterScene(0, [&](platform::Scene& s) {
        ++builds;
        GameObject& object = s.CreateObject("r");
        // Held inactive until the label is set, so that Awake is logged as "gen1" or "gen2" and
        // not as "r".
        object.SetActive(false);
        auto& r = object.AddComponent<Recorder>();
        r.logFrames = false;
        r.label = "gen" + std::to_string(builds);
        object.SetActive(true);
    });
    platform::Engine::LoadSceneNow(0);
    // Lets the first generation start; its Start entry is then cleared away before the reload.
    Frames(1);
    g_survivesReload = 42;
    Calls().clear();
    platform::Engine::LoadScene(0);
    EXPECT_EQ(builds, 1) << "the reload happens after the current frame";
    Frames(1);
    EXPECT_EQ(builds, 2);
    // The old scene is torn down completely before the new one is built. No "gen2:Start" appears,
    // because the rebuild comes after the frame has run.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"gen1:OnDisable", "gen1:OnDestroy", "gen2:Awake", "gen2:OnEnable"}));
    EXPECT_EQ(g_survivesReload, 42);
    EXPECT_EQ(scene().objects().size(), 1u);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& counter = scene().CreateObject("c").AddComponent<Counter>();
    // Sixty frames of 1/60 s are one second: fifty steps of 0.02 s (one may
    // still sit in the single-precision accumulator).
    Frames(60);
    EXPECT_GE(counter.steps, 49);
    EXPECT_LE(counter.steps, 50);
    platform::Time::SetTimeScale(0.0f);
    const int before = counter.steps;
    // At normal scale these 30 frames would be half a second, or about 25 steps.
    Frames(30);
    EXPECT_EQ(counter.steps, before) << "a paused game takes no physics steps";
    // The scale is set on platform::Time and not on the scene, so the test puts it back itself.
    platform::Time::SetTimeScale(1.0f);
}

}  // namespace
