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

}  // namespace
