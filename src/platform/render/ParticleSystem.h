#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace platform {

// A particle effect (a puff, a fountain, confetti), simulated as bursts: at
// the start of every cycle it emits `burstCount` particles at once, each of
// which lives `startLifetime` seconds of game time. The renderer draws the
// living bursts from their ages; the counts are what tests observe.
//
// Cycle: Play starts a cycle of `duration` seconds and emits its burst. A
// looping system starts the next cycle (and burst) when one ends; a
// non-looping one stops playing when its cycle ends. Clearing `loop` while a
// looping system plays lets the current cycle finish and stops there.
// Stop ends playing at once; particles already emitted live out their
// lifetime. Time advances in Update by the frame's game time, so a time
// scale of 0 freezes the effect.
//
// Activation: when the component becomes active and enabled, a system with
// `playOnAwake` plays. Deactivating (or disabling) stops it and clears its
// particles, so the next activation starts afresh. Playing is only possible
// while active and enabled in a scene; Play is ignored otherwise. Play, Stop
// and Clear are for a component on an object (not a bare copy).
class ParticleSystem final : public Cloneable<ParticleSystem> {
public:
    // --- settings: may change at any time; read at the next Play or Update ---
    // Seconds of one cycle. 0 or less: a cycle lasts until the next Update.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    // Particles emitted at the start of every cycle.
    int burstCount = 30;
    // Seconds a particle lives after its burst. 0 or less: until the next Update.
    float startLifetime = 1.0f;

    // Stopped, nothing emitted; with playOnAwake it plays once enabled on an active object.
    ParticleSystem() = default;

    // Starts playing from the beginning of a cycle, emitting its burst; does
    // nothing while already playing. With `withChildren`, the particle
    // systems of the child objects (active ones) play too.
    void Play(bool withChildren = true);
    // Stops emitting now; living particles run out. Children too when asked.
    void Stop(bool withChildren = true);
    // Removes every living particle; whether the system plays is unchanged.
    void Clear(bool withChildren = true);

    // Whether a cycle is running: from Play until the end of the last cycle
    // (non-looping), Stop or deactivation.
    bool isPlaying() const { return playing_; }
    // Not playing and no particle alive: nothing left to draw.
    bool isStopped() const { return !playing_ && particleCount() == 0; }
    // Seconds into the current cycle (0 when not playing).
    float time() const { return time_; }
    // Particles alive now.
    int particleCount() const;
    // Particles emitted since the component was created (Clear does not
    // take them back). A copy made by instantiation starts at 0.
    int particlesEmitted() const { return emitted_; }

    // Copies the settings only: the copy has emitted nothing and is stopped.
    ParticleSystem(const ParticleSystem& other);

    // Engine callbacks: play on enabling (playOnAwake), stop and clear on
    // disabling, advance the cycle and age the particles every frame.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // One burst still alive: its particles' age in seconds and their number.
    struct Burst {
        float age = 0.0f;
        int count = 0;
    };
    // The living bursts, oldest first, for the renderer; valid until the next Update.
    const std::vector<Burst>& bursts() const { return bursts_; }

private:

    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& act);
    void PlaySelf();
    void StopSelf();
    void EmitBurst(float age);
    void AgeBursts(float dt);
    bool CanPlay() const;

    bool playing_ = false;
    float time_ = 0.0f;
    int emitted_ = 0;
    std::vector<Burst> bursts_;
};

}  // namespace platform
