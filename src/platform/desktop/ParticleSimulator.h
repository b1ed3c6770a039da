#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/desktop/LookTable.h"
#include "platform/desktop/MeshInstance.h"

namespace platform {
class Scene;
}

namespace platform::desktop {

// The particles of every living burst in the scene, as small boxes: each
// particle's path follows from its burst's age alone (a repeatable spread
// per particle, the effect's look for speed, lift, gravity, size and
// colours), so no particle state lives between frames and a frozen game
// freezes the particles. Each burst fades out over the effect's lifetime
// and draws at most MaxPerBurst particles. CPU only: no GL.
class ParticleSimulator {
public:
    // The most particles one burst shows; a larger burst shows its first ones.
    static constexpr int MaxPerBurst = 400;

    // Replaces the instances with the particles `scene`'s effects show now,
    // effect by effect, oldest burst first. Valid until the next Simulate.
    void Simulate(Scene& scene, const LookTable& looks);

    // The particles of the last Simulate; colours carry the burst's fade in alpha.
    const std::vector<MeshInstance>& instances() const { return instances_; }

private:
    void AddBurst(const ParticleLook& look, glm::vec3 origin, std::uint32_t burstIndex, float age, float fade,
                  int count);

    // Kept between frames so a steady effect allocates nothing.
    std::vector<MeshInstance> instances_;
};

}  // namespace platform::desktop
