/*
 * Checks the camera's shake and blink, first on a rig that stands still and then under one that
 * follows a walking player. Tests raise requests or game events, step fixed frames, and compare
 * the position of the shaken parent and the weight of the blink with values worked out from the
 * elapsed time. The shake moves its parent and leaves its own transform alone, which is why the
 * two fixtures hang it at different depths. Random seeds are fixed, so that two shakes can be
 * compared frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "gameplay/CameraController.h"
#include "platform/core/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/render/Volume.h"
#include "presentation/camera/CameraBlink.h"
#include "presentation/camera/CameraEffectCues.h"
#include "presentation/camera/CameraShake.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// The frame counts below rest on this step: 15 frames are 0.25 s and 30 frames are 0.5 s.
constexpr double kFrame = 1.0 / 60.0;

// A rig at (1, 2, 3) with the camera below it carrying the shake and the blink.
class CameraEffectsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Random::Seed(7);
        Load([this](platform::Scene& scene) {
            platform::GameObject& rigObject = scene.CreateObject("Rig");
            // The rig is placed before the shake is added, because the shake keeps its parent's
            // position as the place to return to.
            rigObject.transform().SetPosition(rest);
            rig = &rigObject.transform();
            platform::GameObject& camera = scene.CreateObject("Camera", rig);
            shake = &camera.AddComponent<CameraShake>();
            // The volume is on the object before the blink is added, as it is the one whose weight
            // the blink drives.
            camera.AddComponent<platform::Volume>();
            blink = &camera.AddComponent<CameraBlink>();
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The pause test leaves the time scale at 0, which is shared state and would stop the
        // clock for later tests.
        platform::Time::SetTimeScale(1.0f);
        platform::Random::Seed(1);
    }

    // The rig's distance from its rest position after each of `count` frames.
    std::vector<float> Offsets(int count) {
        // Each call runs its own frames, so a second call carries on where the first ended.
        // Element 0 is the offset after one frame.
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
        // The limit is 1 for frame 0, 0.5 for frame 15 and 0 from frame 30 on. The offset is
        // random, so it is checked against this limit and not against an exact value.
        const float intensity = std::max(0.0f, 1.0f - 2.0f * static_cast<float>(kFrame) * static_cast<float>(i));
        EXPECT_LE(offsets[i], intensity + 1e-5f) << "frame " << i;
    }
    EXPECT_GT(offsets[0], 0.0f);
    // Half a second for an intensity of 1, then the rig sits at rest.
    EXPECT_EQ(offsets[31], 0.0f);
    // Exact equality is meant: the rig must be put back on its stored position, with no rounding
    // left over from the shake.
    EXPECT_EQ(offsets.back(), 0.0f);
    EXPECT_EQ(shake->currentIntensity, 0.0f);
    EXPECT_EQ(shake->transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(CameraEffectsTest, TwoHalfShakesInOneFrameShakeLikeOneWhole) {
    // The seed is set again before the second run, so both draw the same random numbers. The 35
    // frames outlast the half second of the shake, so the second run starts from rest.
    platform::Random::Seed(11);
    shake->Shake(1.0f);
    const std::vector<float> whole = Offsets(35);

    platform::Random::Seed(11);
    CameraShakeRequested::Raise(0.5f);
    CameraShakeRequested::Raise(0.5f);
    // Requests add up: 0.5 and 0.5 give 1 before any frame has passed.
    EXPECT_FLOAT_EQ(shake->currentIntensity, 1.0f);
    // The offsets match exactly, which also shows that the number of requests does not change how
    // many random numbers are drawn.
    EXPECT_EQ(Offsets(35), whole);
}

TEST_F(CameraEffectsTest, TheShakeDecaysOnUnscaledTimeWhileTheGameIsPaused) {
    platform::Time::SetTimeScale(0.0f);
    shake->Shake(1.0f);
    Frames(15, kFrame);
    // 15 frames are 0.25 s, and a decay of 2 per second takes 0.5 off the starting intensity of 1.
    EXPECT_NEAR(shake->currentIntensity, 0.5f, 1e-4f);
    // These bring the total to 31 frames, one more than the 30 the decay needs, so rounding cannot
    // leave a remainder.
    Frames(16, kFrame);
    EXPECT_EQ(shake->currentIntensity, 0.0f);
}

TEST_F(CameraEffectsTest, ABlinkJumpsToFullWeightAndFadesOutOverItsDuration) {
    EXPECT_EQ(blink->weight(), 0.0f);
    CameraBlinkRequested::Raise();
    EXPECT_EQ(blink->weight(), 1.0f);
    float previous = 1.0f;
    // 14 frames are about 0.23 s, still inside the fade. The two frames after the loop bring it to
    // about 0.27 s, when it must be over.
    for (int i = 0; i < 14; ++i) {
        Frames(1, kFrame);
        EXPECT_LT(blink->weight(), previous) << "frame " << i;
        EXPECT_GT(blink->weight(), 0.0f) << "frame " << i;
        previous = blink->weight();
    }
    Frames(2, kFrame);
    EXPECT_EQ(blink->weight(), 0.0f);
    EXPECT_FALSE(blink->animationSequence.IsActive());
}

TEST_F(CameraEffectsTest, ABlinkDuringAFadeRestartsFromFullWeight) {
    CameraBlinkRequested::Raise();
    Frames(9, kFrame);  // 0.15 s into the first fade
    ASSERT_LT(blink->weight(), 1.0f);
    // A copy of the handle is kept, because the next blink stores a new sequence in the component.
    const platform::Sequence first = blink->animationSequence;

    CameraBlinkRequested::Raise();
    EXPECT_EQ(blink->weight(), 1.0f);
    EXPECT_FALSE(first.IsActive());
    // The first fade would have ended 0.1 s from here; the new one runs on.
    Frames(9, kFrame);
    // This is 0.15 s into the new fade but 0.3 s after the first began, so a weight above zero can
    // come from the new one alone.
    EXPECT_GT(blink->weight(), 0.0f);
    Frames(8, kFrame);
    // 17 frames, about 0.28 s, have passed since the restart, so the second fade is over too.
    EXPECT_EQ(blink->weight(), 0.0f);
}

TEST_F(CameraEffectsTest, AFadeEndsQuietlyWithItsCamera) {
    CameraBlinkRequested::Raise();
    Frames(3, kFrame);
    // The handle is copied out before the camera is destroyed, since the component cannot be read
    // afterwards.
    const platform::Sequence fade = blink->animationSequence;
    scene().Destroy(blink->gameObject());
    Frames(3, kFrame);
    EXPECT_FALSE(fade.IsActive());
    CameraBlinkRequested::Raise();  // nobody listens any more
    CameraShakeRequested::Raise(1.0f);
    Frames(1, kFrame);
}

// The scene's arrangement: a follow rig that keeps 10 above and behind a
// walking player, the camera under it, and the shake on the camera's child.
class ShakeUnderAFollowRigTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Random::Seed(5);
        Load([this](platform::Scene& scene) {
            platform::GameObject& walker = scene.CreateObject("Player");
            player = &walker.transform();
            platform::GameObject& rigObject = scene.CreateObject("Camera Rig");
            // The rig is inactive until the follow component has its player and offset and the
            // whole hierarchy stands.
            rigObject.SetActive(false);
            auto& follow = rigObject.AddComponent<CameraController>();
            follow.player = player;
            follow.offset = offset;
            platform::GameObject& eye = scene.CreateObject("Main Camera", &rigObject.transform());
            camera = &eye.transform();
            // The shake sits one level below the camera, so the parent it moves is the camera. The
            // follow component keeps the rig to itself, and the two do not overwrite each other's
            // position.
            platform::GameObject& shaker = scene.CreateObject("Camera Shake", camera);
            shake = &shaker.AddComponent<CameraShake>();
            shaker.AddComponent<CameraEffectCues>();
            eye.AddComponent<platform::Volume>();
            blink = &eye.AddComponent<CameraBlink>();
            rigObject.SetActive(true);
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::Random::Seed(1);
    }

    const glm::vec3 offset{0.0f, 10.0f, -10.0f};
    platform::Transform* player = nullptr;
    platform::Transform* camera = nullptr;
    CameraShake* shake = nullptr;
    CameraBlink* blink = nullptr;
};

TEST_F(ShakeUnderAFollowRigTest, TheCameraFollowsThePlayerWhileShakingAndEndsExactlyOnTheRig) {
    shake->Shake(1.0f);
    float largest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        // The player is moved before the frame runs, so the rig has to catch up within that same
        // frame for the distance below to hold.
        player->SetPosition(glm::vec3(0.1f * static_cast<float>(i), 0.0f, 0.3f * static_cast<float>(i)));
        Frames(1, kFrame);
        const glm::vec3 followed = player->position() + offset;
        const float off = glm::length(camera->position() - followed);
        // Wherever the player has got to, the camera is within the shake of it.
        EXPECT_LE(off, 1.0f + 1e-4f) << "frame " << i;
        largest = std::max(largest, off);
    }
    // Without a lower limit the test would also pass if the camera did not shake at all.
    EXPECT_GT(largest, 0.05f);
    // The shake is over: the camera sits on the rig, which is on the player.
    EXPECT_EQ(camera->localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::length(camera->position() - (player->position() + offset)), 0.0f, 1e-4f);
    // The last step puts the player at z = 0.3 * 39 = 11.7, which confirms that the follow was
    // tested over a real distance.
    EXPECT_GT(player->position().z, 11.0f);
}

TEST_F(ShakeUnderAFollowRigTest, AFailedRunShakesAFullCartBlinksAndNothingElseDoesEither) {
    struct Case {
        const char* moment;
        std::function<void()> raise;
        float shaken;
        float weight;
    };
    // Each event is listed with the shake intensity and blink weight it must cause, zero included,
    // so an effect tied to the wrong event fails as well.
    const std::vector<Case> cases = {
        {"a failed run", [] { LevelFinished::Raise(3, LevelResult::Failed, 40); }, 0.6f, 0.0f},
        {"a won level", [] { LevelFinished::Raise(3, LevelResult::Completed, 400); }, 0.0f, 0.0f},
        {"a level left", [] { LevelFinished::Raise(3, LevelResult::Exited, 0); }, 0.0f, 0.0f},
        {"a full cart", [] { CartFull::Raise(); }, 0.0f, 1.0f},
        {"a cart no longer full", [] { CartNotFull::Raise(); }, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // The intensity is reset by hand, so the 0.6 of the failed run cannot reach the next row.
        shake->currentIntensity = 0.0f;
        Frames(30, kFrame);  // any earlier blink has faded
        ASSERT_EQ(blink->weight(), 0.0f) << c.moment;
        c.raise();
        // Both values are read before another frame runs, so the decay and the fade have not yet
        // lowered them.
        EXPECT_FLOAT_EQ(shake->currentIntensity, c.shaken) << c.moment;
        EXPECT_EQ(blink->weight(), c.weight) << c.moment;
    }
}

class CameraBlinkAloneTest : public testsupport::EngineFixture {};

TEST_F(CameraBlinkAloneTest, WithoutAVolumeOnItsObjectABlinkChangesNothing) {
    CameraBlink* blink = nullptr;
    Load([&blink](platform::Scene& scene) { blink = &scene.CreateObject("Camera").AddComponent<CameraBlink>(); });
    EXPECT_EQ(blink->volume.Get(), nullptr);
    // With no volume to drive, the request must be ignored: the weight reads 0 and no fade is
    // started.
    CameraBlinkRequested::Raise();
    EXPECT_EQ(blink->weight(), 0.0f);
    EXPECT_FALSE(blink->animationSequence.IsActive());
}

}  // namespace
}  // namespace sr
