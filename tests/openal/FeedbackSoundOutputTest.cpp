/*
 * Checks feedback sounds by measuring the samples the loopback device renders, not by recording
 * calls. SetUp writes one short tone, assigns it to two feedback events, installs the device as
 * the engine's output and loads a scene with a feedback manager. Each test requests a feedback,
 * renders a stretch of time and judges loudness by energy and pitch by zero crossings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/Prefs.h"
#include "openal/Loopback.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavBytes.h"
#include "presentation/TempResources.h"
#include "presentation/feedback/FeedbackEventManager.h"
#include "presentation/feedback/FeedbackPlacementData.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

using namespace testsupport;

// The feedback manager's sounds as they come out of the sound device
// (OpenAL Soft's loopback device).
class FeedbackSoundOutputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        resources = std::make_unique<TempResources>();
        popSamples = Sine(0.2, 882, 0.3);
        resources->Write("Sounds/Pop.wav", Wav(popSamples));
        pop.SetName("Pop");
        pop.file = "Sounds/Pop.wav";
        placement.SetName("Placement");
        // Both events share one clip, so a difference in what is heard comes from the request's
        // pitch. The entries point at the member `pop`, which has to outlive their use.
        placement.feedbacks = {{FeedbackEventType::ItemCollected, VibrationType::None, &pop},
                               {FeedbackEventType::ItemReturned, VibrationType::None, &pop}};
        output = std::make_unique<LoopbackOutput>();
        // A failure here leaves SetUp before the scene loads; googletest then skips the test body,
        // so the null manager is not used, but still runs TearDown.
        ASSERT_NE(output->device, nullptr) << "OpenAL Soft's loopback device is missing";
        Load([this](platform::Scene& scene) {
            platform::GameObject& object = scene.CreateObject("Feedback");
            object.AddComponent<platform::AudioSource>();
            manager = &object.AddComponent<FeedbackEventManager>();
            manager->feedbackPlacementData = &placement;
        });
        Frames(1);
    }
    void TearDown() override {
        // The engine is torn down while the device is still installed; resetting output afterwards
        // clears the backend.
        EngineFixture::TearDown();
        output.reset();
        resources.reset();
        Prefs::DeleteAll();
    }

    std::unique_ptr<TempResources> resources;
    std::unique_ptr<LoopbackOutput> output;
    std::vector<std::int16_t> popSamples;
    platform::AudioClip pop;
    FeedbackPlacementData placement;
    FeedbackEventManager* manager = nullptr;
};

TEST_F(FeedbackSoundOutputTest, AFeedbackRequestIsHeardWithItsClipsEnergyAtTheRequestedPitch) {
    const std::vector<std::int16_t> referenceSamples = Sine(0.5, 300, 0.5);
    resources->Write("Sounds/Reference.wav", Wav(referenceSamples));
    platform::AudioClip reference;
    reference.file = "Sounds/Reference.wav";
    // Renders 0.55 s for the 0.5 s reference, so that tone has ended before the pop is requested.
    const double centred = output->CentredPower(reference, referenceSamples);

    manager->PlayFeedback(FeedbackEventType::ItemCollected, 1.0f);
    const std::vector<float> heard = output->Render(0.2);
    // Energy grows with the square of the gain, so 5% here allows the gain to be off by only about
    // 2.5%.
    EXPECT_NEAR(Energy(heard), Energy(popSamples) * centred, 0.05 * Energy(popSamples) * centred);
    // 2 * 882 * 0.2 is 352.8 crossings, so 345 to 360 pass.
    EXPECT_NEAR(ZeroCrossings(heard), 2 * 882 * 0.2, 8);
    EXPECT_LT(Energy(output->Render(0.1)), 1e-4 * Energy(popSamples));

    // The unload's rising pitch: 0.914 plays the clip longer and lower.
    Frames(2);  // past the cooldown
    // At this pitch the clip lasts 0.2 / 0.914, about 0.219 s, leaving some 0.019 s for the second
    // render. About 322 crossings are expected, and the tolerance of 8 keeps that range clear of
    // the one at normal pitch.
    manager->PlayFeedback(FeedbackEventType::ItemReturned, 0.914f);
    const std::vector<float> low = output->Render(0.2);
    EXPECT_NEAR(ZeroCrossings(low), 2 * 882 * 0.914 * 0.2, 8);
    EXPECT_GT(Energy(output->Render(0.1)), 0.01 * Energy(popSamples));  // the tail past 0.2 s
}

TEST_F(FeedbackSoundOutputTest, WithSoundOffAFeedbackRequestIsSilent) {
    // Set after the scene has loaded, so the manager has to respect a change made while it is
    // running.
    GameSettings::Default().Get<AudioSettingSavable>().SetValue(false);
    manager->PlayFeedback(FeedbackEventType::ItemCollected, 1.0f);
    // The 0.3 s cover the whole 0.2 s clip, and a sum of squares is exactly zero only if every
    // sample is.
    EXPECT_EQ(Energy(output->Render(0.3)), 0.0);
}

}  // namespace
}  // namespace sr
