/*
 * Rebuilds the list of particle boxes from scratch on each Simulate call. For each effect it looks
 * up a look by the object's name, works out a fade for each burst and lets AddBurst append one
 * instance per particle. ParticleModel computes the position directly from the age, with Hash in
 * place of a random generator, so the same burst index and age always give the same picture.
 */
#include "platform/desktop/ParticleSimulator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform::desktop {
namespace {

// A repeatable number in [0, 1) for particle `a` of burst `b`, draw `c`.
float Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216 and
    // stays below 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// Particle `index` of burst `burstIndex`, `age` seconds after the burst: thrown
// outwards and up from `origin`, falling under the look's gravity, tumbling.
glm::mat4 ParticleModel(const ParticleLook& look, glm::vec3 origin, std::uint32_t index, std::uint32_t burstIndex,
                        float age) {
    const float theta = 6.2831853f * Hash(index, burstIndex, 1);
    const float lift = Hash(index, burstIndex, 2);
    // Between 0.4 and 1 times the look's speed: a speed of 3 gives 1.2 up to 3. Each property uses
    // its own draw number, so they vary independently of each other.
    const float speed = look.speed * (0.4f + 0.6f * Hash(index, burstIndex, 3));
    const glm::vec3 velocity(std::cos(theta) * speed, look.up * (0.5f + lift), std::sin(theta) * speed);
    // With an upward speed of 2 and gravity 4, a particle is back at its starting height after one
    // second: 2 - 0.5 * 4 = 0.
    const glm::vec3 at = origin + velocity * age - glm::vec3(0.0f, 0.5f * look.gravity * age * age, 0.0f);
    const float spin = age * 4.0f + theta;
    return glm::scale(
        glm::rotate(glm::translate(glm::mat4(1.0f), at), spin, glm::normalize(glm::vec3(1.0f, lift, 0.3f))),
        glm::vec3(look.size));
}

}  // namespace

void ParticleSimulator::Simulate(Scene& scene, const LookTable& looks) {
    instances_.clear();
    for (ParticleSystem* effect : scene.FindObjectsOfType<ParticleSystem>()) {
        const auto& bursts = effect->bursts();
        if (bursts.empty()) continue;
        const ParticleLook& look = looks.ParticleFor(effect->gameObject().name());
        const glm::vec3 origin = effect->gameObject().transform().position();
        // The lower bound keeps the division for the fade away from zero.
        const float lifetime = std::max(effect->startLifetime, 0.05f);
        // A burst's spread follows from its place among the effect's bursts
        // (from 1, oldest first, faded ones counted).
        std::uint32_t burstIndex = 0;
        for (const ParticleSystem::Burst& burst : bursts) {
            // Counted before the fade test, so a burst that has faded out does not shift the
            // index, and with it the spread, of later ones.
            ++burstIndex;
            const float fade = std::clamp(1.0f - burst.age / lifetime, 0.0f, 1.0f);
            if (fade > 0.0f) AddBurst(look, origin, burstIndex, burst.age, fade, std::min(burst.count, MaxPerBurst));
        }
    }
}

void ParticleSimulator::AddBurst(const ParticleLook& look, glm::vec3 origin, std::uint32_t burstIndex, float age,
                                 float fade, int count) {
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        // Colours repeat in order: with three of them, particle 4 takes entry 1. The list must not
        // be empty.
        glm::vec4 colour = look.colors[index % look.colors.size()];
        colour.a *= fade;
        instances_.push_back({ParticleModel(look, origin, index, burstIndex, age), colour});
    }
}

}  // namespace platform::desktop
