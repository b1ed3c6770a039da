#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "meta/support/ScreenFixture.h"
#include "platform/core/Device.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/RecordingAnalyticsSdk.h"
#include "platform/sdk/RecordingAttributionSdk.h"
#include "platform/sdk/RecordingSocialSdk.h"
#include "platform/sdk/RecordingTrackingConsent.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/sdk/TrackingConsent.h"
#include "platform/resources/Resources.h"
#include "presentation/TempResources.h"
#include "services/keys/MobileKeyPair.h"
#include "services/keys/UniversalKey.h"

namespace analyticstest {

// A screen (ScreenFixture) with a resources folder of the test's own,
// recording SDKs installed behind the four SDK facades, and a fresh start of
// the game (nothing carried over). The platform and the SDKs are put back
// afterwards.
class AnalyticsFixture : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        savedPlatform_ = platform::Device::Info().platform;
        platform::Engine::carry().Clear();
        analytics = std::make_shared<platform::RecordingAnalyticsSdk>();
        attribution = std::make_shared<platform::RecordingAttributionSdk>();
        social = std::make_shared<platform::RecordingSocialSdk>();
        tracking = std::make_shared<platform::RecordingTrackingConsent>();
        platform::AnalyticsSdk::SetBackend(analytics);
        platform::AttributionSdk::SetBackend(attribution);
        platform::SocialSdk::SetBackend(social);
        platform::TrackingConsent::SetBackend(tracking);
        ScreenFixture::SetUp();
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        platform::AnalyticsSdk::SetBackend(nullptr);
        platform::AttributionSdk::SetBackend(nullptr);
        platform::SocialSdk::SetBackend(nullptr);
        platform::TrackingConsent::SetBackend(nullptr);
        platform::Device::Mutable().platform = savedPlatform_;
    }

    static void RunOn(platform::RuntimePlatform runtime) { platform::Device::Mutable().platform = runtime; }

    static void AcceptPolicy() { sr::GameSettings::Default().Get<sr::PolicyAcceptedSavable>().SetValue(true); }

    // The key asset: the analytics key on both phones, the attribution key
    // and the store's application id; an empty text leaves that key empty.
    void WriteKeys(const std::string& flurryAndroid, const std::string& flurryIos, const std::string& appsFlyer,
                   const std::string& appStoreAppId) {
        nlohmann::ordered_json asset = {{"$type", "KeyManager"}};
        asset["flurry"] = sr::MobileKeyPair{flurryAndroid, flurryIos}.ToJson();
        asset["appsFlyer"] = sr::UniversalKey{appsFlyer}.ToJson();
        asset["appStoreAppId"] = sr::UniversalKey{appStoreAppId}.ToJson();
        resources.Write("KeyManagement/KeyManager.asset.json", asset.dump());
        platform::Resources::ClearCache();
    }
    void WriteAllKeys() { WriteKeys("flurry-android", "flurry-ios", "dev-key", "id1234"); }

    // Adds an object named after T with a T on it to the scene.
    template <class T>
    T& Add() {
        return scene().CreateObject(std::string(typeid(T).name())).template AddComponent<T>();
    }

    // The journaled platform calls, without log lines and clicks.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const std::string& line : Journal()) {
            if (line.rfind("VibrationRequested", 0) != 0 && line.rfind("Haptic", 0) != 0) calls.push_back(line);
        }
        return calls;
    }

    testsupport::TempResources resources;
    std::shared_ptr<platform::RecordingAnalyticsSdk> analytics;
    std::shared_ptr<platform::RecordingAttributionSdk> attribution;
    std::shared_ptr<platform::RecordingSocialSdk> social;
    std::shared_ptr<platform::RecordingTrackingConsent> tracking;

private:
    platform::RuntimePlatform savedPlatform_ = platform::RuntimePlatform::Desktop;
};

}  // namespace analyticstest
