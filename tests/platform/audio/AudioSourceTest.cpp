/*
 * Checks what a one-shot sound passes on: first a traced platform call, then a call to the
 * installed audio device. An observer and a fake device append to one shared journal, so a single
 * comparison covers the content and the order of both. Observer and device are installed
 * process-wide, which is why TearDown removes them again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/PlatformCalls.h"
#include "support/EngineFixture.h"

namespace {

// The static list outlives a single test, so SetUp has to clear it before the observer starts
// writing.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

class RecordingDevice : public platform::AudioBackend {
public:
    void PlayOneShot(const platform::AudioClip& clip, float pitch, float volume, std::string_view source) override {
        // std::to_string prints six decimals, so a pitch of 0.942 appears as "0.942000" here but
        // as 0.942 in the traced JSON.
        Journal().push_back("device " + std::string(clip.GetName()) + " " + clip.file + " " + std::to_string(pitch) +
                            " " + std::to_string(volume) + " " + std::string(source));
    }
};

class AudioSourceTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Journal().clear();
        platform::SetPlatformCallObserver([](std::string_view operation, const nlohmann::ordered_json& args) {
            Journal().push_back(std::string(operation) + " " + args.dump());
        });
        clip.SetName("Chime");
        clip.file = "Sounds/chime.wav";
        Load([this](platform::Scene& scene) { source = &scene.CreateObject("Speaker").AddComponent<platform::AudioSource>(); });
    }
    void TearDown() override {
        // Both hooks go before the base TearDown, so nothing that happens while the scene is torn
        // down is journalled or played.
        platform::SetPlatformCallObserver(nullptr);
        platform::AudioOutput::SetBackend(nullptr);
        EngineFixture::TearDown();
    }

    platform::AudioClip clip;
    platform::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AOneShotIsTracedWithTheSourcesSettingsAndThenPlayedByTheDevice) {
    platform::AudioOutput::SetBackend(std::make_shared<RecordingDevice>());
    source->pitch = 0.942f;
    source->volume = 0.5f;
    source->PlayOneShot(clip, 0.5f);
    // The volume is the source's times the call's, 0.5 * 0.5 = 0.25, and both lines must show the
    // product.
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             R"(PlaySound {"clip":"Chime","pitch":0.942,"volume":0.25,"source":"Speaker"})",
                             "device Chime Sounds/chime.wav 0.942000 0.250000 Speaker",
                         }));
}

TEST_F(AudioSourceTest, AMutedDisabledOrInactiveSourcePlaysNothing) {
    platform::AudioOutput::SetBackend(std::make_shared<RecordingDevice>());
    source->mute = true;
    source->PlayOneShot(clip);
    source->mute = false;
    source->SetEnabled(false);
    source->PlayOneShot(clip);
    source->SetEnabled(true);
    source->gameObject().SetActive(false);
    source->PlayOneShot(clip);
    EXPECT_TRUE(Journal().empty());
    source->gameObject().SetActive(true);
    source->PlayOneShot(clip);
    // One audible play makes two entries, a trace and a device line. The three plays refused above
    // were dropped, not queued, or they would appear now.
    EXPECT_EQ(Journal().size(), 2u);
}

TEST_F(AudioSourceTest, WithoutADeviceOneShotsAreOnlyTraced) {
    // The trace must not depend on a device, so the test first makes sure that none is installed.
    ASSERT_EQ(platform::AudioOutput::backend(), nullptr);
    source->PlayOneShot(clip);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{R"(PlaySound {"clip":"Chime","pitch":1.0,"volume":1.0,"source":"Speaker"})"}));
}

}  // namespace
