/*
 * Moves a walker object frame by frame and reads back what WalkBob does to the local height and
 * roll of the body, which is the walker's child. The fixture builds the pair for each test with
 * the body resting at local y 0.25, and lifts are measured from that rest. The tests pass no speed
 * to the component; they change only the walker's position and then run a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/character/WalkBob.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

class WalkBobTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([this](platform::Scene& scene) {
            walker = &scene.CreateObject("Walker").transform();
            platform::GameObject& body = scene.CreateObject("Body", walker);
            // This rest height is repeated as 0.25 in Walk and in the standing tests, so the
            // values must change together.
            body.transform().SetLocalPosition({0.0f, 0.25f, 0.0f});
            bob = &body.AddComponent<WalkBob>();
        });
        Frames(1);
    }

    // Moves the walker `speed` units a second along x for `seconds`, a frame
    // at a time; the body's highest and lowest heights over its rest and its
    // largest roll either way.
    struct Seen {
        // The heights start far outside any real lift so the first frame replaces both. The rolls
        // start at zero, so a body that rocks to one side only leaves the other at zero and fails
        // the two-sided check.
        float highest = -1e9f, lowest = 1e9f, rollLeft = 0.0f, rollRight = 0.0f;
    };
    Seen Walk(float speed, float seconds) {
        Seen seen;
        // Counts 60 frames to the second: 0.5 s gives 30 frames, each moving the walker 5/60,
        // about 0.083 units, at speed 5.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            walker->SetPosition(walker->position() + glm::vec3(speed / 60.0f, 0.0f, 0.0f));
            Frames(1);
            const platform::Transform& body = bob->transform();
            const float lift = body.localPosition().y - 0.25f;
            seen.highest = std::max(seen.highest, lift);
            seen.lowest = std::min(seen.lowest, lift);
            const float roll = glm::roll(body.localRotation());
            seen.rollLeft = std::max(seen.rollLeft, roll);
            seen.rollRight = std::min(seen.rollRight, roll);
        }
        return seen;
    }

    platform::Transform* walker = nullptr;
    WalkBob* bob = nullptr;
};

TEST_F(WalkBobTest, WalkingBouncesTheBodyWithinItsHeightAndRocksItBothWays) {
    Walk(5.0f, 0.5f);  // into the stride
    const Seen seen = Walk(5.0f, 2.0f);
    EXPECT_GT(seen.highest, 0.8f * bob->height);
    EXPECT_LE(seen.highest, bob->height + 1e-4f);
    EXPECT_GE(seen.lowest, -1e-4f) << "the body never sinks below its rest";
    EXPECT_LT(seen.lowest, 0.2f * bob->height) << "each step comes back down";
    // The component's rock is in degrees while glm::roll returns radians.
    const float rock = bob->rock * 3.14159265f / 180.0f;
    EXPECT_GT(seen.rollLeft, 0.6f * rock);
    EXPECT_LT(seen.rollRight, -0.6f * rock);
    EXPECT_LE(std::max(seen.rollLeft, -seen.rollRight), rock + 1e-4f);
}

// Steps follow the ground covered: twice the speed, twice the bounces.
TEST_F(WalkBobTest, AFasterWalkerStepsFaster) {
    const auto bounces = [&](float speed) {
        Walk(speed, 0.5f);
        int tops = 0;
        float before = bob->transform().localPosition().y, rising = 0.0f;
        for (int i = 0; i < 120; ++i) {
            walker->SetPosition(walker->position() + glm::vec3(speed / 60.0f, 0.0f, 0.0f));
            Frames(1);
            const float now = bob->transform().localPosition().y;
            // A top is the first falling frame after a rising one: heights 0.1, 0.2, 0.15 count
            // one.
            if (rising > 0.0f && now < before) ++tops;
            rising = now - before;
            before = now;
        }
        return tops;
    };
    const int slow = bounces(2.0f);
    const int fast = bounces(4.0f);
    EXPECT_GE(slow, 3);
    // Both runs count over 120 frames, and the tolerance allows for a bounce cut off at the ends
    // of the window.
    EXPECT_NEAR(static_cast<float>(fast), 2.0f * static_cast<float>(slow), 1.5f);
}

TEST_F(WalkBobTest, StandingStillSettlesTheBodyBackToRest) {
    Walk(5.0f, 1.0f);
    Frames(60);
    const platform::Transform& body = bob->transform();
    EXPECT_NEAR(body.localPosition().y, 0.25f, 1e-3f);
    EXPECT_NEAR(glm::roll(body.localRotation()), 0.0f, 1e-3f);
    // Compared exactly: the value has to reach zero, not just come close.
    EXPECT_EQ(bob->walking(), 0.0f);
}

// A jump across the store (a restart, a revive at the start) is no walk.
TEST_F(WalkBobTest, AJumpToAnotherPlaceIsNoStep) {
    walker->SetPosition({40.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(bob->walking(), 0.0f);
    EXPECT_NEAR(bob->transform().localPosition().y, 0.25f, 1e-6f);
}

}  // namespace
}  // namespace sr
