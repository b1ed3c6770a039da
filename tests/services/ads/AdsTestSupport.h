#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/FakeAdsSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "meta/support/ScreenFixture.h"
#include "platform/core/Device.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/SimulatedAdsSdk.h"
#include "presentation/TempResources.h"
#include "services/ads/AppLovinAds.h"
#include "services/ads/InstallAds.h"
#include "services/ads/InterstitialAdPlacement.h"
#include "services/keys/MobileKeyPair.h"
#include "services/keys/UniversalKey.h"
#include "services/localization/LocalizationManager.h"

namespace adstest {

// The ad units of the test's key asset.
inline constexpr const char* AndroidInterstitial = "inter-android";
inline constexpr const char* AndroidRewarded = "rew-android";

// A screen (see ScreenFixture) with a key asset of the test's own, a
// simulated ad network installed as the SDK, and the ad records journaled
// as "AdStarted" and "AdFinished <type> <result> <source>". The platform,
// the SDK facade and the localization tables are put back afterwards.
class AdsFixture : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        savedPlatform_ = platform::Device::Info().platform;
        savedLanguage_ = platform::Device::Info().systemLanguage;
        platform::Device::Mutable().systemLanguage = "English";
        platform::AdsSdk::Reset();
        sr::LocalizationManager::Reset();
        // A fresh start of the game: no placement's countdown is carried over.
        platform::Engine::carry().Clear();
        ScreenFixture::SetUp();
        journal->Watch<sr::AdStarted>();
        journal->Watch<sr::AdFinished>([](const sr::AdFinished& record) {
            return std::string(sr::ToString(record.AdType)) + " " + std::string(sr::ToString(record.AdResult)) + " " +
                   record.SourceId;
        });
        sdk = std::make_shared<platform::SimulatedAdsSdk>();
        platform::AdsSdk::SetBackend(sdk);
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        platform::AdsSdk::Reset();
        sr::LocalizationManager::Reset();
        platform::Device::Mutable().platform = savedPlatform_;
        platform::Device::Mutable().systemLanguage = savedLanguage_;
    }

    static void RunOn(platform::RuntimePlatform runtime) { platform::Device::Mutable().platform = runtime; }

    // The key asset: `sdkKey` as the SDK key, both ad units on both phones.
    void WriteKeys(const std::string& sdkKey) {
        nlohmann::ordered_json asset = {{"$type", "KeyManager"}};
        asset["appLovinSDK"] = sr::UniversalKey{sdkKey}.ToJson();
        asset["appLovinInterstitial"] = sr::MobileKeyPair{AndroidInterstitial, "inter-ios"}.ToJson();
        asset["appLovinRewarded"] = sr::MobileKeyPair{AndroidRewarded, "rew-ios"}.ToJson();
        resources.Write("KeyManagement/KeyManager.asset.json", asset.dump());
    }

    // InstallAds in the loaded scene.
    sr::AppLovinAds& Install() { return *sr::InstallAds(scene()).appLovinAds.Get(); }

    // An Android game whose network is initialised, with both units loaded.
    sr::AppLovinAds& ReadyOnAndroid() {
        WriteKeys("sdk-key");
        RunOn(platform::RuntimePlatform::Android);
        sr::AppLovinAds& ads = Install();
        EXPECT_TRUE(sdk->CompleteInitialization());
        Frames(1);
        EXPECT_TRUE(sdk->FillLoad(AndroidInterstitial));
        EXPECT_TRUE(sdk->FillLoad(AndroidRewarded));
        return ads;
    }

    static void SetFakeAds(bool on) { sr::GameSettings::Default().Get<sr::FakeAdsSavable>().SetValue(on); }

    // The journaled ad records, in order.
    std::vector<std::string> Records() const {
        std::vector<std::string> records;
        for (const std::string& line : journal->lines) {
            if (line.rfind("AdStarted", 0) == 0 || line.rfind("AdFinished", 0) == 0) records.push_back(line);
        }
        return records;
    }
    // The journaled calls of operation `operation`, as "<operation> <args>".
    std::vector<std::string> Calls(const std::string& operation) const { return journal->Starting(operation + " "); }

    testsupport::TempResources resources;
    std::shared_ptr<platform::SimulatedAdsSdk> sdk;

private:
    platform::RuntimePlatform savedPlatform_ = platform::RuntimePlatform::Desktop;
    std::string savedLanguage_;
};

}  // namespace adstest
