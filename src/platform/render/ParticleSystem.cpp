#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace platform {

// Settings only: a copy is a fresh system that has emitted nothing.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      burstCount(other.burstCount),
      startLifetime(other.startLifetime) {}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.StopSelf(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.bursts_.clear(); });
}

int ParticleSystem::particleCount() const {
    int alive = 0;
    for (const Burst& burst : bursts_) alive += burst.count;
    return alive;
}

void ParticleSystem::OnEnable() {
    // Children have their own OnEnable, so each decides by its own playOnAwake.
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf();
    bursts_.clear();
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    AgeBursts(dt);
    if (!playing_) return;
    time_ += dt;
    if (duration <= 0.0f) {
        // A cycle of no length: one per frame when looping, else over at once.
        if (loop) {
            EmitBurst(0.0f);
        } else {
            StopSelf();
        }
        return;
    }
    // A long frame (or a short cycle) may span several cycles; each one emits.
    while (time_ >= duration) {
        if (!loop) {
            StopSelf();
            return;
        }
        time_ -= duration;
        EmitBurst(time_);
    }
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& act) {
    if (!withChildren) {
        act(*this);
        return;
    }
    // Collected first: acting on one system must not disturb the walk.
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) act(*system);
}

void ParticleSystem::PlaySelf() {
    if (playing_ || !CanPlay()) return;
    playing_ = true;
    time_ = 0.0f;
    EmitBurst(0.0f);
}

void ParticleSystem::StopSelf() {
    playing_ = false;
    time_ = 0.0f;
}

void ParticleSystem::EmitBurst(float age) {
    const int count = std::max(0, burstCount);
    emitted_ += count;
    if (count > 0) bursts_.push_back({age, count});
    // A burst born already older than its lifetime (a long frame) still
    // counts as emitted; the next Update takes it away.
}

void ParticleSystem::AgeBursts(float dt) {
    for (Burst& burst : bursts_) burst.age += dt;
    const float lifetime = startLifetime;
    std::erase_if(bursts_, [lifetime](const Burst& burst) { return burst.age >= lifetime; });
}

bool ParticleSystem::CanPlay() const {
    // isActiveAndEnabled is false for a component on no object, so gameObject() is safe after it.
    return isActiveAndEnabled() && !gameObject().IsTemplate();
}

}  // namespace platform
