#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Components that each have code for a few callbacks only, the way most of
// the game's do; the frame must reach exactly those, in creation order.
class OnlyStart : public platform::Cloneable<OnlyStart> {
public:
    void Start() override { Heard().push_back("OnlyStart.Start"); }
};
class OnlyFixed : public platform::Cloneable<OnlyFixed> {
public:
    void FixedUpdate() override { Heard().push_back("OnlyFixed.FixedUpdate"); }
};
class OnlyUpdate : public platform::Cloneable<OnlyUpdate> {
public:
    void Update() override { Heard().push_back("OnlyUpdate.Update"); }
};
class OnlyLate : public platform::Cloneable<OnlyLate> {
public:
    void LateUpdate() override { Heard().push_back("OnlyLate.LateUpdate"); }
};
class OnlyNotifications : public platform::Cloneable<OnlyNotifications> {
public:
    void OnApplicationFocus(bool focus) override { Heard().push_back(focus ? "Notified.Focus" : "Notified.NoFocus"); }
    void OnApplicationPause(bool paused) override { Heard().push_back(paused ? "Notified.Pause" : "Notified.Resume"); }
};
class UpdatesAndFixes : public platform::Cloneable<UpdatesAndFixes> {
public:
    void FixedUpdate() override { Heard().push_back("Base.FixedUpdate"); }
    void Update() override { Heard().push_back("Base.Update"); }
};
// Has no code of its own: what it inherits must still be called.
class InheritsUpdate final : public platform::Cloneable<InheritsUpdate, UpdatesAndFixes> {};
class Silent final : public platform::Cloneable<Silent> {};

// Says its object's name at Start and Update.
class Named : public platform::Cloneable<Named> {
public:
    void Start() override { Heard().push_back(std::string(GetName()) + ".Start"); }
    void Update() override { Heard().push_back(std::string(GetName()) + ".Update"); }
};
// At Start, makes an object that must start in the same pass.
class MakesOneAtStart final : public platform::Cloneable<MakesOneAtStart> {
public:
    void Start() override {
        Heard().push_back("maker.Start");
        gameObject().scene()->CreateObject("born").AddComponent<Named>();
    }
};
// Destroys its victim at once during its own Update.
class DestroysAtUpdate final : public platform::Cloneable<DestroysAtUpdate> {
public:
    platform::GameObject* victim = nullptr;
    void Update() override {
        Heard().push_back("killer.Update");
        if (victim != nullptr) gameObject().scene()->DestroyImmediate(*victim);
        victim = nullptr;
    }
};

class CallbackDispatchTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Heard().clear();
    }
};

TEST_F(CallbackDispatchTest, EachComponentHearsExactlyTheCallbacksItsTypeHasInCreationOrder) {
    Load([](platform::Scene& scene) {
        scene.CreateObject("a").AddComponent<OnlyUpdate>();
        platform::GameObject& b = scene.CreateObject("b");
        b.AddComponent<Silent>();
        b.AddComponent<InheritsUpdate>();
        b.AddComponent<OnlyNotifications>();
        scene.CreateObject("c").AddComponent<OnlyLate>();
        platform::GameObject& d = scene.CreateObject("d", &b.transform());
        d.AddComponent<OnlyStart>();
        d.AddComponent<OnlyFixed>();
        scene.CreateObject("e").AddComponent<OnlyUpdate>();
    });
    Frames(1, 0.02);  // one physics step
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnlyStart.Start", "Base.FixedUpdate", "OnlyFixed.FixedUpdate",
                                                 "OnlyUpdate.Update", "Base.Update", "OnlyUpdate.Update",
                                                 "OnlyLate.LateUpdate"}));

    // A component added later, of a type already seen, starts and updates too;
    // one that can say nothing is passed over without effect.
    Heard().clear();
    scene().Find("c")->AddComponent<OnlyUpdate>();
    scene().Find("c")->AddComponent<Silent>();
    platform::Engine::NotifyFocus(false);
    platform::Engine::NotifyPause(true);
    Frames(1, 0.01);  // no physics step
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Notified.NoFocus", "Notified.Pause", "OnlyUpdate.Update",
                                                 "Base.Update", "OnlyUpdate.Update", "OnlyUpdate.Update",
                                                 "OnlyLate.LateUpdate"}));
}

TEST_F(CallbackDispatchTest, ParkedDestroyedAndNewComponentsKeepTheCreationOrder) {
    Load([](platform::Scene& scene) {
        scene.CreateObject("p1").AddComponent<Named>();
        platform::GameObject& p2 = scene.CreateObject("p2");
        p2.SetActive(false);
        p2.AddComponent<Named>();
        scene.CreateObject("p3").AddComponent<Named>();
        scene.CreateObject("off").AddComponent<Named>().SetEnabled(false);
        scene.CreateObject("maker").AddComponent<MakesOneAtStart>();
    });
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"p1.Start", "p3.Start", "maker.Start", "born.Start", "p1.Update",
                                                 "p3.Update", "born.Update"}));

    // p1 parked and taken out again, p2 out for the first time, p3 gone:
    // each keeps its place, only what never started starts.
    Heard().clear();
    platform::GameObject& p1 = *scene().Find("p1");
    p1.SetActive(false);
    scene().Find("p3")->SetActive(false);
    scene().DestroyImmediate(*scene().Find("born"));
    p1.SetActive(true);
    platform::GameObject* p2 = nullptr;
    for (const auto& object : scene().objects()) {
        if (object->name() == "p2") p2 = object.get();
    }
    ASSERT_NE(p2, nullptr);
    p2->SetActive(true);
    scene().Find("off")->GetComponent<Named>()->SetEnabled(true);
    scene().CreateObject("late").AddComponent<Named>();
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"p2.Start", "off.Start", "late.Start", "p1.Update", "p2.Update",
                                                 "off.Update", "late.Update"}));

    // Destroyed during the walk: passed over in that walk, and later ones
    // made meanwhile (reusing its registry slot, perhaps) wait for the next.
    Heard().clear();
    auto& killer = p1.AddComponent<DestroysAtUpdate>();
    killer.victim = p2;
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"p1.Update", "killer.Update", "off.Update", "late.Update"}));
    Heard().clear();
    scene().CreateObject("after").AddComponent<Named>();
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"after.Start", "p1.Update", "killer.Update", "off.Update",
                                                 "late.Update", "after.Update"}));
}

// Random changes between frames against a model of the frame: every frame
// starts the components not started yet, then updates and late-updates the
// enabled ones of active objects, each phase in the order the scene lists
// its objects and each object its components, whatever was added to older
// objects, parked, copied or destroyed before.
class OrderProbe : public platform::Cloneable<OrderProbe> {
public:
    OrderProbe() : id(++made) {}
    OrderProbe(const OrderProbe& other) : Cloneable(other), id(++made) {}
    void Start() override { Heard().push_back(std::to_string(id) + ".Start"); }
    void Update() override { Heard().push_back(std::to_string(id) + ".Update"); }
    int id;
    static inline int made = 0;
};
class OrderLateProbe : public platform::Cloneable<OrderLateProbe> {
public:
    OrderLateProbe() : id(++OrderProbe::made) {}
    OrderLateProbe(const OrderLateProbe& other) : Cloneable(other), id(++OrderProbe::made) {}
    void LateUpdate() override { Heard().push_back(std::to_string(id) + ".LateUpdate"); }
    int id;
};

class RandomSceneChanges {
public:
    RandomSceneChanges(platform::Scene& scene, std::uint32_t seed) : scene_(scene), random_(seed) {}

    void Apply() {
        for (std::size_t n = 1 + Pick(4); n > 0; --n) ApplyOne();
    }

    // What the next frame must say, from the scene as it is now; notes the
    // components it expects to start.
    std::vector<std::string> ExpectedFrame() {
        std::vector<std::string> starts;
        std::vector<std::string> updates;
        std::vector<std::string> lates;
        for (const auto& object : scene_.objects()) {
            if (!object->activeInHierarchy()) continue;
            for (const auto& component : object->components()) {
                if (!component->enabled()) continue;
                if (auto* probe = dynamic_cast<OrderProbe*>(component.get())) {
                    if (started_.insert(probe->id).second) starts.push_back(std::to_string(probe->id) + ".Start");
                    updates.push_back(std::to_string(probe->id) + ".Update");
                } else if (auto* late = dynamic_cast<OrderLateProbe*>(component.get())) {
                    started_.insert(late->id);
                    lates.push_back(std::to_string(late->id) + ".LateUpdate");
                }
            }
        }
        starts.insert(starts.end(), updates.begin(), updates.end());
        starts.insert(starts.end(), lates.begin(), lates.end());
        return starts;
    }

private:
    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }
    platform::GameObject* AnyObject() {
        const auto& objects = scene_.objects();
        return objects.empty() ? nullptr : objects[Pick(objects.size())].get();
    }
    void AddSome(platform::GameObject& object) {
        switch (Pick(4)) {
        case 0: object.AddComponent<OrderProbe>(); break;
        case 1: object.AddComponent<OrderLateProbe>(); break;
        case 2: object.AddComponent<Silent>(); break;
        default: object.AddComponent<OrderProbe>(); object.AddComponent<OrderLateProbe>(); break;
        }
    }
    void ApplyOne() {
        platform::GameObject* some = AnyObject();
        const std::size_t change = some == nullptr ? 0 : Pick(8);
        switch (change) {
        case 0: {
            platform::Transform* parent = some != nullptr && Pick(2) == 0 ? &some->transform() : nullptr;
            AddSome(scene_.CreateObject("made", parent));
            break;
        }
        case 1: AddSome(*some); break;  // often an older object
        case 2: some->SetActive(!some->activeSelf()); break;
        case 3: {
            const auto& components = some->components();
            platform::Component& component = *components[Pick(components.size())];
            component.SetEnabled(!component.enabled());
            break;
        }
        case 4: scene_.DestroyImmediate(*some); break;
        case 5: {
            const auto& components = some->components();
            // Never the Transform, the first.
            if (components.size() > 1) scene_.DestroyImmediate(*components[1 + Pick(components.size() - 1)]);
            break;
        }
        case 6: {
            platform::GameObject* parent = Pick(2) == 0 ? AnyObject() : nullptr;
            // A copy inside its own original would copy itself without end.
            if (parent != nullptr && (parent == some || parent->transform().IsChildOf(some->transform()))) parent = nullptr;
            // Copies of copies double the scene: keep it to a few hundred objects.
            if (scene_.objects().size() > 300) break;
            scene_.Instantiate(*some, parent != nullptr ? &parent->transform() : nullptr);
            break;
        }
        default: {
            platform::GameObject* parent = AnyObject();
            if (parent != some && !parent->transform().IsChildOf(some->transform())) some->transform().SetParent(Pick(3) == 0 ? nullptr : &parent->transform(), false);
            break;
        }
        }
    }

    platform::Scene& scene_;
    std::mt19937 random_;
    std::set<int> started_;
};

TEST_F(CallbackDispatchTest, RandomChangesBetweenFramesKeepEveryPhaseInTheScenesOrder) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Load([](platform::Scene&) {});
        RandomSceneChanges changes(scene(), seed);
        for (int frame = 0; frame < 120; ++frame) {
            changes.Apply();
            const std::vector<std::string> expected = changes.ExpectedFrame();
            Heard().clear();
            Frames(1);
            ASSERT_EQ(Heard(), expected) << "seed " << seed << ", frame " << frame;
        }
    }
}

}  // namespace
