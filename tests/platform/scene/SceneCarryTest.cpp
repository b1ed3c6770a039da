/*
 * Tests the store that carries typed values from one scene to the next through Engine::carry().
 * The fixture loads an empty scene before each test, so later loads have a scene to replace. Relay
 * stands at both ends of a handover: the outgoing one writes in OnDestroy and the incoming one
 * takes in Awake, so the tests depend on the old scene being torn down before the new one wakes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneCarry.h"
#include "support/EngineFixture.h"

namespace {

using platform::CarryKey;
using platform::Engine;

constexpr CarryKey<bool> Flag{"test.flag"};
constexpr CarryKey<int> CountKey{"test.count"};
constexpr CarryKey<float> Seconds{"test.seconds"};
// The same name as CountKey under another type.
constexpr CarryKey<float> CountAsFloat{"test.count"};

// Leaves the seconds it was given in the carry when it goes, and takes
// what the previous one left when it wakes, as a component continued in the
// next scene does.
class Relay : public platform::Component {
public:
    float seconds = 0.0f;
    std::optional<float> received;

    void Awake() override { received = Engine::carry().Take(Seconds); }
    // The field is read only here, so a test can assign it at any time before the scene goes.
    void OnDestroy() override { Engine::carry().Set(Seconds, seconds); }
};

class SceneCarryTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([](platform::Scene&) {});
    }
};

TEST_F(SceneCarryTest, ValuesSurviveLoadsUntilTakenAndATakeClearsThem) {
    platform::SceneCarry& carry = Engine::carry();
    carry.Set(Flag, true);
    carry.Set(CountKey, 3);
    carry.Set(CountKey, 4);  // replaces
    carry.Set(Seconds, 1.5f);
    Engine::LoadSceneNow(0);
    Engine::LoadScene(0);
    // LoadScene is carried out by the frame loop, so a frame has to pass before the second load
    // has happened.
    Frames(1);
    ASSERT_FALSE(Engine::LoadPending()) << "two loads went by";

    EXPECT_TRUE(carry.Has(Flag));
    EXPECT_EQ(carry.Take(Flag), std::optional<bool>(true));
    EXPECT_EQ(carry.Take(CountKey), std::optional<int>(4));
    EXPECT_EQ(carry.Take(Seconds), std::optional<float>(1.5f));
    EXPECT_FALSE(carry.Has(Flag));
    EXPECT_EQ(carry.Take(Flag), std::nullopt) << "taken once";
    EXPECT_EQ(carry.Count(), 0u);
}

TEST_F(SceneCarryTest, AnUnknownKeyOrAnotherTypeReadsAsAbsentAndDroppingIsHarmless) {
    platform::SceneCarry& carry = Engine::carry();
    EXPECT_FALSE(carry.Has(Flag));
    EXPECT_EQ(carry.Take(CountKey), std::nullopt);
    carry.Drop(Seconds);

    carry.Set(CountKey, 7);
    EXPECT_FALSE(carry.Has(CountAsFloat));
    // Name and type must both match: this key shares the text "test.count" with CountKey but asks
    // for a float, so it finds nothing and must not use up the int.
    EXPECT_EQ(carry.Take(CountAsFloat), std::nullopt);
    EXPECT_EQ(carry.Take(CountKey), std::optional<int>(7)) << "a take of the wrong type leaves the value";

    carry.Set(Flag, true);
    carry.Drop(Flag);
    EXPECT_FALSE(carry.Has(Flag));
}

TEST_F(SceneCarryTest, WhatTheOldSceneLeavesOnItsWayOutTheNewSceneTakesWhenItWakes) {
    Load([](platform::Scene& scene) { scene.CreateObject("Relay").AddComponent<Relay>().seconds = 2.5f; });
    // A handle is kept because it is tested again after its scene has been replaced, when a plain
    // pointer would dangle.
    platform::Handle<Relay> first = scene().FindObjectOfType<Relay>();
    EXPECT_EQ(first->received, std::nullopt) << "nothing was left for the first";

    Engine::LoadScene(0);
    Frames(1);
    const Relay* second = scene().FindObjectOfType<Relay>();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first) << "the scene was replaced";
    EXPECT_EQ(second->received, std::optional<float>(2.5f));
    EXPECT_FALSE(Engine::carry().Has(Seconds)) << "taken by the one that woke";
}

TEST_F(SceneCarryTest, ShutdownEmptiesTheCarryIncludingWhatItsTeardownLeft) {
    Load([](platform::Scene& scene) { scene.CreateObject("Relay").AddComponent<Relay>(); });
    Engine::carry().Set(CountKey, 1);
    Engine::Shutdown();
    // Relay's OnDestroy writes Seconds during the shutdown itself, so the count is zero only if
    // the carry is emptied after the scene's teardown.
    EXPECT_EQ(Engine::carry().Count(), 0u) << "a fresh start finds nothing pending";

    Load([](platform::Scene& scene) { scene.CreateObject("Relay").AddComponent<Relay>(); });
    // A leaked value would show here as 0.0f, which the optional tells apart from nothing
    // received.
    EXPECT_EQ(scene().FindObjectOfType<Relay>()->received, std::nullopt);
}

}  // namespace
