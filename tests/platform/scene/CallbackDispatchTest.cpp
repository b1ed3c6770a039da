#include <gtest/gtest.h>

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

}  // namespace
