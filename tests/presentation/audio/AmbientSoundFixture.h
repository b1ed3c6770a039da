#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/persistence/Prefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavBytes.h"
#include "platform/core/PlatformCalls.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "presentation/TempResources.h"
#include "presentation/audio/AmbientSound.h"
#include "support/EngineFixture.h"

namespace sr {

// The ambience loop on a 5 s clip, with the game time of every play noted;
// the OpenAL tests hear it through a device as well.
class AmbientSoundFixture : public testsupport::EngineFixture {
protected:
    static constexpr double Step = 0.02;

    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        resources = std::make_unique<testsupport::TempResources>();
        resources->Write("Sounds/Store.wav", testsupport::Wav(testsupport::Sine(5.0, 100, 0.2, 2000), 1, 2000));
        resources->Write("Sounds/Blip.wav", testsupport::Wav(testsupport::Sine(1.5, 100, 0.2, 2000), 1, 2000));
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
        resources.reset();
        Prefs::DeleteAll();
    }

    void Build(platform::AudioClip* clip) {
        Load([this, clip](platform::Scene& scene) {
            ambient = &scene.CreateObject("Ambient").AddComponent<AmbientSound>();
            ambient->audioClip = clip;
        });
    }

    // Runs `seconds` of frames of Step, each followed by Heard(Step).
    void Advance(double seconds) {
        const int count = static_cast<int>(seconds / Step + 0.5);
        for (int i = 0; i < count; ++i) {
            Frames(1, Step);
            Heard(Step);
        }
    }
    // Where a sound device renders the `seconds` of sound a frame made; nothing without one.
    virtual void Heard(double seconds) {}

    std::unique_ptr<testsupport::TempResources> resources;
    platform::AudioClip store, blip;
    AmbientSound* ambient = nullptr;
    std::vector<float> plays;
};

}  // namespace sr
