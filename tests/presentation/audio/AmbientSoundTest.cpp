#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/persistence/Prefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Loopback.h"
#include "platform/audio/WavBytes.h"
#include "platform/core/PlatformCalls.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "presentation/TempResources.h"
#include "presentation/audio/AmbientSound.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

using namespace testsupport;

// The ambience loop on a 5 s clip, with the game time of every play noted.
class AmbientSoundTest : public EngineFixture {
protected:
    static constexpr double Step = 0.02;

    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        resources = std::make_unique<TempResources>();
        resources->Write("Sounds/Store.wav", Wav(Sine(5.0, 100, 0.2, 2000), 1, 2000));
        resources->Write("Sounds/Blip.wav", Wav(Sine(1.5, 100, 0.2, 2000), 1, 2000));
        store.SetName("Store");
        store.file = "Sounds/Store.wav";
        blip.SetName("Blip");
        blip.file = "Sounds/Blip.wav";
        platform::SetPlatformCallObserver([this](std::string_view operation, const nlohmann::ordered_json&) {
            if (operation == "PlaySound") plays.push_back(platform::Time::time());
        });
    }
    void TearDown() override {
        platform::SetPlatformCallObserver(nullptr);
        EngineFixture::TearDown();
        platform::Time::SetTimeScale(1.0f);
        output.reset();
        resources.reset();
        Prefs::DeleteAll();
    }

    void Build(platform::AudioClip* clip) {
        Load([this, clip](platform::Scene& scene) {
            ambient = &scene.CreateObject("Ambient").AddComponent<AmbientSound>();
            ambient->audioClip = clip;
        });
    }

    // Runs `seconds` of frames of Step, rendering the same time of sound when a device is installed.
    void Advance(double seconds) {
        const int count = static_cast<int>(seconds / Step + 0.5);
        for (int i = 0; i < count; ++i) {
            Frames(1, Step);
            if (output) output->Render(Step);
        }
    }

    std::unique_ptr<TempResources> resources;
    std::unique_ptr<LoopbackOutput> output;
    platform::AudioClip store, blip;
    AmbientSound* ambient = nullptr;
    std::vector<float> plays;
};

TEST_F(AmbientSoundTest, EachPlayStartsTheTransitionBeforeThePreviousEndsSoTheyOverlap) {
    output = std::make_unique<LoopbackOutput>();
    ASSERT_NE(output->device, nullptr) << "OpenAL Soft's loopback device is missing";
    Build(&store);
    Advance(2.0);
    EXPECT_EQ(output->device->PlayingCount(), 1u);
    Advance(2.0);  // t = 4: the second play started at 3, the first runs until 5
    EXPECT_EQ(output->device->PlayingCount(), 2u);
    Advance(1.5);  // t = 5.5: the first is over
    EXPECT_EQ(output->device->PlayingCount(), 1u);
    Advance(4.0);
    ASSERT_EQ(plays.size(), 4u);
    // Each 3 s after the one before (5 s less the 2 s overlap), give or take the frame it falls in.
    for (std::size_t i = 1; i < plays.size(); ++i) {
        EXPECT_GE(plays[i] - plays[i - 1], 3.0f - 1e-3f);
        EXPECT_LE(plays[i] - plays[i - 1], 3.0f + 2 * Step + 1e-3f);
    }
}

TEST_F(AmbientSoundTest, TheWaitFollowsGameTimeAndStopsWithTheClock) {
    Build(&store);
    Advance(1.0);
    ASSERT_EQ(plays.size(), 1u);
    platform::Time::SetTimeScale(0.0f);
    Advance(10.0);
    EXPECT_EQ(plays.size(), 1u);
    platform::Time::SetTimeScale(2.0f);
    Advance(1.05);  // two more seconds of game time: the wait of 3 s is over
    EXPECT_EQ(plays.size(), 2u);
}

TEST_F(AmbientSoundTest, AShortClipPlaysBackToBackWithOneWarningAndAMissingOneEndsTheLoop) {
    LogCapture log;
    Build(&blip);  // 1.5 s, shorter than the 2 s transition
    Advance(5.0);
    ASSERT_EQ(plays.size(), 4u);  // at 0, 1.5, 3 and 4.5
    for (std::size_t i = 1; i < plays.size(); ++i) {
        EXPECT_GE(plays[i] - plays[i - 1], 1.5f - 1e-3f);
        EXPECT_LE(plays[i] - plays[i - 1], 1.5f + 2 * Step + 1e-3f);
    }
    EXPECT_EQ(log.lines.size(), 1u);

    ambient->audioClip = nullptr;
    Advance(3.0);
    EXPECT_EQ(plays.size(), 4u);
    ambient->audioClip = &blip;  // the loop has ended for good
    Advance(3.0);
    EXPECT_EQ(plays.size(), 4u);
}

}  // namespace
}  // namespace sr
