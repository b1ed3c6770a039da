/*
 * Checks the playing state, bursts and particle lifetimes of a particle system as game frames
 * pass. A test describes an effect with Settings, Make builds it in the scene, and Step advances
 * time in fixed frames between the checks. Playing and having live particles are separate states:
 * a stopped system can still show particles, and a cleared one can still be playing.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::ParticleSystem;

// The tests name just the fields they change. Designated initialisers must follow the order of
// declaration, so reordering these fields breaks the calls to Make.
struct Settings {
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    int burstCount = 10;
    float startLifetime = 0.5f;
};

// Frames are 0.1 s long; cycle lengths are chosen so that no cycle ends on a
// frame boundary, where single-precision sums could fall either way.
constexpr double FrameDt = 0.1;

class ParticleSystemTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([](platform::Scene&) {});
    }

    // Configured while inactive, then activated, as an edited effect in a scene would be.
    ParticleSystem& Make(const Settings& settings, platform::Transform* parent = nullptr, bool activate = true) {
        GameObject& object = scene().CreateObject("Effect", parent);
        // The object has to be inactive before the component is added. Otherwise playOnAwake could
        // take effect while the component still has its own defaults instead of these settings.
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.duration = settings.duration;
        system.loop = settings.loop;
        system.playOnAwake = settings.playOnAwake;
        system.burstCount = settings.burstCount;
        system.startLifetime = settings.startLifetime;
        // With playOnAwake set, the system starts playing here, before Make returns.
        if (activate) object.SetActive(true);
        return system;
    }
    void Step(int frames) { Frames(frames, FrameDt); }
};

TEST_F(ParticleSystemTest, ANonLoopingSystemPlaysForItsDurationAndEmitsOnce) {
    ParticleSystem& system = Make({.duration = 0.25f});
    EXPECT_FALSE(system.isPlaying());

    // The burst is emitted within Play itself, so the count is right before any frame has run.
    system.Play();
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.particlesEmitted(), 10);
    Step(2);  // 0.2 s
    EXPECT_TRUE(system.isPlaying());
    Step(1);  // 0.3 s
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particlesEmitted(), 10);
}

// Time past a cycle's end is carried into the next one: 0.8 - 0.66 leaves 0.14 s. If it were reset
// to zero at the frame that noticed the end, cycles would begin at 0, 0.3 and 0.6 s and give 30
// particles instead of 40.
TEST_F(ParticleSystemTest, ALoopingSystemEmitsABurstAtTheStartOfEveryCycle) {
    ParticleSystem& system = Make({.duration = 0.22f, .loop = true});
    system.Play();
    Step(8);  // 0.8 s: cycles began at 0, 0.22, 0.44 and 0.66
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.particlesEmitted(), 40);
    EXPECT_NEAR(system.time(), 0.8f - 3 * 0.22f, 1e-4f);
    EXPECT_EQ(system.particleCount(), 20);  // the bursts of 0.44 and 0.66 s are younger than their 0.5 s lifetime
}

TEST_F(ParticleSystemTest, ClearingLoopLetsTheRunningCycleFinish) {
    ParticleSystem& system = Make({.duration = 1.04f, .loop = true, .playOnAwake = true});
    EXPECT_TRUE(system.isPlaying());  // played on activation
    Step(15);                         // 1.5 s: 0.46 s into the second cycle
    // Clearing the flag acts at the next cycle end, not at once. The second cycle runs from 1.04
    // to 2.08 s, so the system still plays at 2.0 s, and no third burst follows the two that make
    // 20.
    system.loop = false;
    Step(5);  // 2.0 s
    EXPECT_TRUE(system.isPlaying());
    Step(1);  // 2.1 s: past the second cycle's end at 2.08 s
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particlesEmitted(), 20);
}

TEST_F(ParticleSystemTest, StopEndsPlayingAtOnceWhileEmittedParticlesLiveOutTheirLifetime) {
    ParticleSystem& system = Make({.duration = 5.0f, .startLifetime = 0.45f});
    system.Play();
    Step(1);
    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 10);
    // isStopped() asks for more than not playing: the last particle must be gone too.
    EXPECT_FALSE(system.isStopped());
    Step(3);  // the burst is 0.4 s old
    EXPECT_EQ(system.particleCount(), 10);
    // The burst is now 0.5 s old, past its lifetime of 0.45 s. Particles keep ageing after Stop,
    // which is what lets the system reach the stopped state.
    Step(1);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isStopped());
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesButKeepsPlaying) {
    ParticleSystem& system = Make({.duration = 5.0f});
    system.Play();
    system.Clear();
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isPlaying());
    // particlesEmitted() is a running total, so removing the live particles does not lower it.
    EXPECT_EQ(system.particlesEmitted(), 10);
}

TEST_F(ParticleSystemTest, PlayWhilePlayingNeitherRestartsNorEmitsAgain) {
    ParticleSystem& system = Make({.duration = 0.35f});
    system.Play();
    Step(2);
    // Had this restarted the cycle at 0.2 s, only 0.2 of its 0.35 s would have passed by the last
    // check and the system would still be playing.
    system.Play();
    EXPECT_EQ(system.particlesEmitted(), 10);
    Step(2);  // 0.4 s since the first Play: over, as if the second had not happened
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, TimeAdvancesWithGameTimeSoAPausedGameFreezesTheEffect) {
    ParticleSystem& system = Make({.duration = 0.25f});
    system.Play();
    // Frames still run at scale zero but add no game time, so neither the cycle nor the particles
    // age. One real second passes here, four times the duration.
    platform::Time::SetTimeScale(0.0f);
    Step(10);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.time(), 0.0f);
    EXPECT_EQ(system.particleCount(), 10);
    platform::Time::SetTimeScale(1.0f);
    // Three frames make 0.3 s, just past the 0.25 s duration, which shows that the cycle resumes
    // from zero and not from the time spent paused.
    Step(3);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, DeactivationStopsAndClearsAndOnlyPlayOnAwakePlaysAgainOnActivation) {
    ParticleSystem& onAwake = Make({.duration = 5.0f, .playOnAwake = true});
    ParticleSystem& manual = Make({.duration = 5.0f});
    manual.Play();
    onAwake.gameObject().SetActive(false);
    manual.gameObject().SetActive(false);
    EXPECT_FALSE(onAwake.isPlaying());
    EXPECT_FALSE(manual.isPlaying());
    EXPECT_EQ(manual.particleCount(), 0);

    // The call is dropped, not remembered: activating the object further down does not start this
    // system.
    manual.Play();  // ignored: the object is inactive
    EXPECT_FALSE(manual.isPlaying());

    onAwake.gameObject().SetActive(true);
    manual.gameObject().SetActive(true);
    EXPECT_TRUE(onAwake.isPlaying());
    // Activation begins a new cycle with a second burst, and the total has survived the
    // deactivation: 10 + 10.
    EXPECT_EQ(onAwake.particlesEmitted(), 20);
    EXPECT_FALSE(manual.isPlaying());
}

// Each round builds a new root and child, so the second starts with a child that has never played.
// Stop(true) must reach the child just as Play(true) does, although in the second round it is idle
// already.
TEST_F(ParticleSystemTest, PlayReachesTheChildSystemsUnlessAskedNotTo) {
    for (const bool withChildren : {true, false}) {
        SCOPED_TRACE(withChildren ? "with children" : "alone");
        ParticleSystem& root = Make({.duration = 5.0f});
        ParticleSystem& child = Make({.duration = 5.0f}, &root.transform());
        root.Play(withChildren);
        EXPECT_TRUE(root.isPlaying());
        EXPECT_EQ(child.isPlaying(), withChildren);
        root.Stop(true);
        EXPECT_FALSE(child.isPlaying());
    }
}

}  // namespace
