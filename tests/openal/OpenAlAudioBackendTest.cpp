#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "openal/Loopback.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavBytes.h"
#include "platform/core/PlatformCalls.h"
#include "platform/log/Log.h"
#include "platform/openal/OpenAlAudioBackend.h"
#include "platform/scene/GameObject.h"
#include "presentation/TempResources.h"
#include "support/EngineFixture.h"

namespace {

using namespace testsupport;

// Sound through OpenAL Soft's loopback device: sources on a scene object,
// the mix rendered on demand and measured.
class OpenAlAudioBackendTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        resources = std::make_unique<TempResources>();
        toneSamples = Sine(0.5, 441, 0.25);
        resources->Write("Sounds/Tone.wav", Wav(toneSamples));
        resources->Write("Sounds/Long.wav", Wav(Sine(3.0, 220, 0.25)));
        tone.SetName("Tone");
        tone.file = "Sounds/Tone.wav";
        longTone.SetName("Long");
        longTone.file = "Sounds/Long.wav";
    }
    void TearDown() override {
        EngineFixture::TearDown();  // destroys the sources while the device is still installed
        output.reset();
        resources.reset();
    }

    // A device with `voices` one-shot voices, installed, and a source "Speaker".
    void Build(std::size_t voices = 16) {
        output = std::make_unique<LoopbackOutput>(platform::OpenAlAudioOptions{voices});
        ASSERT_NE(output->device, nullptr) << "OpenAL Soft's loopback device is missing";
        Load([this](platform::Scene& scene) {
            source = &scene.CreateObject("Speaker").AddComponent<platform::AudioSource>();
            source->playOnAwake = false;  // the tests start it themselves
        });
    }

    std::unique_ptr<TempResources> resources;
    std::unique_ptr<LoopbackOutput> output;
    std::vector<std::int16_t> toneSamples;
    platform::AudioClip tone, longTone;
    platform::AudioSource* source = nullptr;
};

TEST_F(OpenAlAudioBackendTest, AOneShotIsHeardWithTheClipsEnergyScaledByVolumeThenSilence) {
    Build();
    // Another tone, louder, higher and longer, gives the device's own loudness.
    const std::vector<std::int16_t> referenceSamples = Sine(0.8, 630, 0.5);
    resources->Write("Sounds/Reference.wav", Wav(referenceSamples));
    platform::AudioClip reference;
    reference.file = "Sounds/Reference.wav";
    const double centred = output->CentredPower(reference, referenceSamples);
    ASSERT_GT(centred, 0.5);  // a centred sound is neither lost ...
    ASSERT_LT(centred, 1.0);  // ... nor louder than itself
    output->Render(0.1);

    const double clipEnergy = Energy(toneSamples) * centred;
    struct Case {
        float volume;
        double gain;
    };
    for (const Case c : {Case{1.0f, 1.0}, Case{0.5f, 0.25}}) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume);
        source->volume = c.volume;
        source->PlayOneShot(tone);
        EXPECT_NEAR(Energy(output->Render(0.5)), clipEnergy * c.gain, clipEnergy * c.gain * 0.05);
        EXPECT_LT(Energy(output->Render(0.2)), clipEnergy * 1e-4);
        EXPECT_EQ(output->device->PlayingCount(), 0u);
    }
}

TEST_F(OpenAlAudioBackendTest, PitchSpeedsTheClipUpAndRaisesItsFrequency) {
    Build();
    source->PlayOneShot(tone);
    const int crossingsAtOne = ZeroCrossings(output->Render(0.25));
    output->Render(0.5);
    source->pitch = 2.0f;
    source->PlayOneShot(tone);
    const std::vector<float> fast = output->Render(0.25);
    // 441 Hz gives about 220 sign changes in a quarter second; twice as many at pitch 2.
    EXPECT_NEAR(crossingsAtOne, 220, 6);
    EXPECT_NEAR(ZeroCrossings(fast), 2 * crossingsAtOne, 8);
    // And the half-second clip is over after a quarter second.
    EXPECT_LT(Energy(output->Render(0.1)), Energy(toneSamples) * 1e-3);
}

TEST_F(OpenAlAudioBackendTest, OneShotsOverlapAndABusyPoolCutsTheOldest) {
    Build(2);
    source->PlayOneShot(tone);
    const double single = Energy(output->Render(0.5));
    // Two plays of one clip in step: twice the amplitude, four times the energy.
    source->PlayOneShot(tone);
    source->PlayOneShot(tone);
    EXPECT_EQ(output->device->PlayingCount(), 2u);
    EXPECT_NEAR(Energy(output->Render(0.5)), 4.0 * single, 0.2 * single);

    // A third play on two voices: the oldest long play gives way, two remain.
    source->PlayOneShot(longTone);
    output->Render(0.1);
    source->PlayOneShot(longTone);
    source->PlayOneShot(tone);
    EXPECT_EQ(output->device->PlayingCount(), 2u);
    output->Render(0.6);  // the short tone is over; only the second long play is left
    EXPECT_EQ(output->device->PlayingCount(), 1u);
}

TEST_F(OpenAlAudioBackendTest, MutingSilencesASourceButKeepsItsPositionGoing) {
    Build();
    source->clip = &longTone;
    source->loop = true;
    source->Play();
    const double audible = Energy(output->Render(0.5));
    EXPECT_GT(audible, 1.0);

    source->mute = true;
    Frames(1);  // changes reach playing sounds at the end of the frame
    // The device fades gain changes over its first mixing block, then nothing.
    EXPECT_LT(Energy(output->Render(0.1)), 0.2 * audible);
    EXPECT_EQ(Energy(output->Render(0.9)), 0.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.5f, 0.05f);

    source->mute = false;
    Frames(1);
    EXPECT_GT(Energy(output->Render(0.5)), 1.0);
    EXPECT_NEAR(source->time(), 2.0f, 0.05f);
    // Looping: past the end it goes round again.
    output->Render(1.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.05f);
}

TEST_F(OpenAlAudioBackendTest, AOneShotStartedMutedRunsSilentlyAndIsHeardFromWhereItIsOnUnmuting) {
    Build();
    source->PlayOneShot(longTone);
    const double perSecond = Energy(output->Render(3.0)) / 3.0;
    platform::SetPlatformCallObserver([](std::string_view, const nlohmann::ordered_json&) { ADD_FAILURE(); });
    source->mute = true;
    source->PlayOneShot(longTone);
    platform::SetPlatformCallObserver(nullptr);
    EXPECT_EQ(Energy(output->Render(1.0)), 0.0);
    EXPECT_EQ(output->device->PlayingCount(), 1u);
    source->mute = false;
    Frames(1);
    // Two of its three seconds are left, at the clip's level.
    EXPECT_NEAR(Energy(output->Render(3.0)), 2.0 * perSecond, 0.1 * perSecond);
}

TEST_F(OpenAlAudioBackendTest, PausingHoldsEverySoundWhereItIsUntilResumed) {
    Build();
    source->clip = &longTone;
    source->Play();
    source->PlayOneShot(longTone);
    output->Render(0.5);
    platform::AudioOutput::SetPaused(true);
    EXPECT_TRUE(output->device->paused());
    EXPECT_EQ(Energy(output->Render(1.0)), 0.0);
    EXPECT_NEAR(source->time(), 0.5f, 0.05f);
    platform::AudioOutput::SetPaused(false);
    EXPECT_EQ(output->device->PlayingCount(), 2u);
    EXPECT_GT(Energy(output->Render(0.5)), 1.0);
    EXPECT_NEAR(source->time(), 1.0f, 0.05f);
}

TEST_F(OpenAlAudioBackendTest, DisablingOrDestroyingASourceStopsItsSounds) {
    Build();
    source->clip = &longTone;
    source->Play();
    source->PlayOneShot(longTone);
    EXPECT_EQ(output->device->PlayingCount(), 2u);
    source->SetEnabled(false);
    EXPECT_EQ(output->device->PlayingCount(), 0u);
    EXPECT_FALSE(source->isPlaying());

    source->SetEnabled(true);
    source->Play();
    source->PlayOneShot(longTone);
    Load([](platform::Scene&) {});  // a scene change destroys the source
    EXPECT_EQ(output->device->PlayingCount(), 0u);
    EXPECT_EQ(Energy(output->Render(0.2)), 0.0);
}

TEST_F(OpenAlAudioBackendTest, PlayOnAwakeStartsTheSourcesClipInItsFirstFrame) {
    output = std::make_unique<LoopbackOutput>();
    ASSERT_NE(output->device, nullptr);
    Load([this](platform::Scene& scene) {
        source = &scene.CreateObject("Music").AddComponent<platform::AudioSource>();
        source->clip = &longTone;
        source->loop = true;
    });
    EXPECT_FALSE(source->isPlaying());
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(OpenAlAudioBackendTest, AClipWithoutPlayableSoundStaysSilent) {
    Build();
    resources->Write("Sounds/Bad.wav", "not a sound");
    platform::AudioClip bad, missing, empty;
    bad.file = "Sounds/Bad.wav";
    missing.file = "Sounds/Gone.wav";
    LogCapture log;
    for (const platform::AudioClip* clip : {&bad, &missing, &empty, &bad}) source->PlayOneShot(*clip);
    source->clip = &missing;
    source->Play();
    EXPECT_EQ(output->device->PlayingCount(), 0u);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Energy(output->Render(0.2)), 0.0);
    EXPECT_EQ(log.lines.size(), 2u);  // one per bad file, however often it is played
}

TEST(OpenAlDeviceTest, NoDeviceMeansSilenceAndOneInfoLineNotAnError) {
    platform::Log::SetEcho(false, false);
    std::vector<std::pair<platform::LogLevel, std::string>> lines;
    const int token = platform::Log::AddListener(
        [&lines](platform::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    EXPECT_EQ(platform::OpenAlAudioBackend::Open("Store Run: no such device"), nullptr);
    EXPECT_FALSE(platform::OpenAlAudioBackend::Install("Store Run: no such device"));
    EXPECT_EQ(platform::AudioOutput::backend(), nullptr);
    platform::Log::RemoveListener(token);
    platform::Log::SetEcho(true, false);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& [level, text] : lines) {
        EXPECT_EQ(level, platform::LogLevel::Info);
        EXPECT_EQ(text.rfind("[Audio] ", 0), 0u) << text;
    }
}

}  // namespace
