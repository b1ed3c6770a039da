#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "foundation/events/ServiceRecords.h"
#include "platform/core/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "presentation/camera/CameraBlink.h"
#include "presentation/camera/CameraShake.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A rig at (1, 2, 3) with the camera below it carrying the shake and the blink.
class CameraEffectsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Random::Seed(7);
        Load([this](platform::Scene& scene) {
            platform::GameObject& rigObject = scene.CreateObject("Rig");
            rigObject.transform().SetPosition(rest);
            rig = &rigObject.transform();
            platform::GameObject& camera = scene.CreateObject("Camera", rig);
            shake = &camera.AddComponent<CameraShake>();
            blink = &camera.AddComponent<CameraBlink>();
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::Time::SetTimeScale(1.0f);
        platform::Random::Seed(1);
    }

    // The rig's distance from its rest position after each of `count` frames.
    std::vector<float> Offsets(int count) {
        std::vector<float> offsets;
        for (int i = 0; i < count; ++i) {
            Frames(1, kFrame);
            offsets.push_back(glm::length(rig->position() - rest));
        }
        return offsets;
    }

    const glm::vec3 rest{1.0f, 2.0f, 3.0f};
    platform::Transform* rig = nullptr;
    CameraShake* shake = nullptr;
    CameraBlink* blink = nullptr;
};

TEST_F(CameraEffectsTest, TheShakeMovesTheParentWithinTheDecayingIntensityAndReturnsExactlyToRest) {
    EXPECT_EQ(shake->originalPosition, rest);
    CameraShakeRequested::Raise(1.0f);
    const std::vector<float> offsets = Offsets(40);
    // Frame i is drawn with the intensity left after i earlier frames of decay 2/s.
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const float intensity = std::max(0.0f, 1.0f - 2.0f * static_cast<float>(kFrame) * static_cast<float>(i));
        EXPECT_LE(offsets[i], intensity + 1e-5f) << "frame " << i;
    }
    EXPECT_GT(offsets[0], 0.0f);
    // Half a second for an intensity of 1, then the rig sits at rest.
    EXPECT_EQ(offsets[31], 0.0f);
    EXPECT_EQ(offsets.back(), 0.0f);
    EXPECT_EQ(shake->currentIntensity, 0.0f);
    EXPECT_EQ(shake->transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(CameraEffectsTest, TwoHalfShakesInOneFrameShakeLikeOneWhole) {
    platform::Random::Seed(11);
    shake->Shake(1.0f);
    const std::vector<float> whole = Offsets(35);

    platform::Random::Seed(11);
    CameraShakeRequested::Raise(0.5f);
    CameraShakeRequested::Raise(0.5f);
    EXPECT_FLOAT_EQ(shake->currentIntensity, 1.0f);
    EXPECT_EQ(Offsets(35), whole);
}

TEST_F(CameraEffectsTest, TheShakeDecaysOnUnscaledTimeWhileTheGameIsPaused) {
    platform::Time::SetTimeScale(0.0f);
    shake->Shake(1.0f);
    Frames(15, kFrame);
    EXPECT_NEAR(shake->currentIntensity, 0.5f, 1e-4f);
    Frames(16, kFrame);
    EXPECT_EQ(shake->currentIntensity, 0.0f);
}

TEST_F(CameraEffectsTest, ABlinkJumpsToFullWeightAndFadesOutOverItsDuration) {
    EXPECT_EQ(blink->volumeWeight, 0.0f);
    CameraBlinkRequested::Raise();
    EXPECT_EQ(blink->volumeWeight, 1.0f);
    float previous = 1.0f;
    for (int i = 0; i < 14; ++i) {
        Frames(1, kFrame);
        EXPECT_LT(blink->volumeWeight, previous) << "frame " << i;
        EXPECT_GT(blink->volumeWeight, 0.0f) << "frame " << i;
        previous = blink->volumeWeight;
    }
    Frames(2, kFrame);
    EXPECT_EQ(blink->volumeWeight, 0.0f);
    EXPECT_FALSE(blink->animationSequence.IsActive());
}

TEST_F(CameraEffectsTest, ABlinkDuringAFadeRestartsFromFullWeight) {
    CameraBlinkRequested::Raise();
    Frames(9, kFrame);  // 0.15 s into the first fade
    ASSERT_LT(blink->volumeWeight, 1.0f);
    const platform::Sequence first = blink->animationSequence;

    CameraBlinkRequested::Raise();
    EXPECT_EQ(blink->volumeWeight, 1.0f);
    EXPECT_FALSE(first.IsActive());
    // The first fade would have ended 0.1 s from here; the new one runs on.
    Frames(9, kFrame);
    EXPECT_GT(blink->volumeWeight, 0.0f);
    Frames(8, kFrame);
    EXPECT_EQ(blink->volumeWeight, 0.0f);
}

TEST_F(CameraEffectsTest, AFadeEndsQuietlyWithItsCamera) {
    CameraBlinkRequested::Raise();
    Frames(3, kFrame);
    const platform::Sequence fade = blink->animationSequence;
    scene().Destroy(blink->gameObject());
    Frames(3, kFrame);
    EXPECT_FALSE(fade.IsActive());
    CameraBlinkRequested::Raise();  // nobody listens any more
    CameraShakeRequested::Raise(1.0f);
    Frames(1, kFrame);
}

}  // namespace
}  // namespace sr
