/*
 * Checks the boxes a simulator produces for particle bursts: their place, size, colour and number.
 * The tests activate puffs in the fixture's scene, step time with Frames where age matters, and
 * call Simulate, which rebuilds the instance list for the current moment. Speed, size and colours
 * come from a small look table, while count and lifetime come from the effect itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "platform/desktop/LookTable.h"
#include "platform/desktop/ParticleSimulator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using platform::ParticleSystem;
using platform::desktop::LookTable;
using platform::desktop::ParticleSimulator;

// Without gravity a particle rises at up * (0.5 ... 1.5) and spreads at
// speed * (0.4 ... 1.0), so where it is after a known time is bounded.
constexpr const char* Looks = R"({"particles": {"Puff": {
    "colors": [[1, 0, 0, 1], [0, 0, 1, 1]], "speed": 2, "size": 0.5, "gravity": 0, "up": 1}}})";

// Away from the world's origin, so particles that ignored the effect's position would be noticed.
const glm::vec3 Origin{2.0f, 0.0f, 3.0f};

class ParticleSimulatorTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([](platform::Scene&) {});
        // The process id in the name keeps test processes running side by side from sharing the
        // file. It can go right after loading, because lookups need only the loaded table.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("storerun-particle-looks-" + std::to_string(getpid()) + ".json");
        std::ofstream(file) << Looks;
        ASSERT_TRUE(looks_.Load(file));
        std::filesystem::remove(file);
    }

    // A non-looping puff that bursts `count` particles living one second when activated.
    ParticleSystem& Puff(int count, bool play = true) {
        platform::GameObject& object = scene().CreateObject("Puff(Clone)");
        object.transform().SetPosition(Origin);
        // The object stays inactive until the fields are set, so the burst starts with these
        // values and not with the defaults.
        object.SetActive(false);
        auto& effect = object.AddComponent<ParticleSystem>();
        effect.duration = 5.0f;
        effect.loop = false;
        effect.playOnAwake = play;
        effect.burstCount = count;
        effect.startLifetime = 1.0f;
        object.SetActive(true);
        return effect;
    }

    LookTable looks_;
    ParticleSimulator simulator_;
};

TEST_F(ParticleSimulatorTest, ABurstLeavesTheEffectInItsLooksColoursAndFadesOverItsLifetime) {
    Puff(10);
    simulator_.Simulate(scene(), looks_);
    ASSERT_EQ(simulator_.instances().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const auto& particle = simulator_.instances()[i];
        EXPECT_EQ(glm::vec3(particle.model[3]), Origin) << i;
        // Column 0 of the model matrix is the box's x axis, so its length is the box's width.
        EXPECT_NEAR(glm::length(glm::vec3(particle.model[0])), 0.5f, 1e-5f) << "the look's size";
        // Colours are dealt out by index, in turn: of ten particles, five are red and five blue.
        EXPECT_EQ(particle.color, i % 2 == 0 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1)) << i;
    }

    Frames(5, 0.1);  // half the lifetime
    simulator_.Simulate(scene(), looks_);
    ASSERT_EQ(simulator_.instances().size(), 10u);
    std::set<long> headings;  // whole degrees around the effect
    for (const auto& particle : simulator_.instances()) {
        const glm::vec3 moved = glm::vec3(particle.model[3]) - Origin;
        // Converts radians to degrees and rounds, so the set holds one entry per distinct heading.
        headings.insert(std::lround(std::atan2(moved.z, moved.x) * 57.29578f));
        const float out = glm::length(glm::vec2(moved.x, moved.z));
        // After 0.5 s at speed 2 the spread lies between 2 * 0.4 * 0.5 = 0.4 and 2 * 1.0 * 0.5 =
        // 1.0, and the rise between 0.25 and 0.75.
        EXPECT_GE(out, 2.0f * 0.4f * 0.5f - 1e-4f);
        EXPECT_LE(out, 2.0f * 1.0f * 0.5f + 1e-4f);
        EXPECT_GE(moved.y, 0.5f * 0.5f - 1e-4f);
        EXPECT_LE(moved.y, 1.5f * 0.5f + 1e-4f);
        EXPECT_NEAR(particle.color.a, 0.5f, 1e-4f);
    }
    // Ten particles with at least eight headings leaves room for a few that round to the same
    // degree.
    EXPECT_GE(headings.size(), 8u) << "the particles fly apart, not together";

    // The age is now 0.5 + 0.6 = 1.1 s against a lifetime of 1 s.
    Frames(6, 0.1);  // past the lifetime
    simulator_.Simulate(scene(), looks_);
    EXPECT_TRUE(simulator_.instances().empty());
}

TEST_F(ParticleSimulatorTest, ABurstDrawsAtMostItsCapAndAnIdleEffectNothing) {
    const struct {
        int count;
        bool play;
        std::size_t drawn;
    } cases[] = {
        {ParticleSimulator::MaxPerBurst + 600, true, ParticleSimulator::MaxPerBurst},
        {ParticleSimulator::MaxPerBurst, true, ParticleSimulator::MaxPerBurst},
        {30, false, 0},
    };
    for (const auto& c : cases) {
        ParticleSystem& effect = Puff(c.count, c.play);
        simulator_.Simulate(scene(), looks_);
        EXPECT_EQ(simulator_.instances().size(), c.drawn) << c.count << (c.play ? " playing" : " idle");
        // The puffs of earlier cases stay in the scene, so each is switched off to keep it out of
        // the next case's count.
        effect.gameObject().SetActive(false);
    }
}

// The particles follow from the bursts' ages alone: simulating the same
// moment again, or with another simulator, gives the same boxes.
TEST_F(ParticleSimulatorTest, TheSameMomentGivesTheSameParticles) {
    Puff(25);
    Frames(3, 0.1);
    simulator_.Simulate(scene(), looks_);
    // `auto` makes a copy here, which the comparison needs: the next Simulate rebuilds the list
    // that instances() refers to.
    const auto first = simulator_.instances();
    simulator_.Simulate(scene(), looks_);
    ParticleSimulator other;
    other.Simulate(scene(), looks_);
    ASSERT_EQ(first.size(), 25u);
    for (const auto* again : {&simulator_.instances(), &other.instances()}) {
        ASSERT_EQ(again->size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ((*again)[i].model, first[i].model) << i;
            EXPECT_EQ((*again)[i].color, first[i].color) << i;
        }
    }
}

}  // namespace
