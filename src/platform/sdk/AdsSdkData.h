#pragma once

#include <string>

namespace platform {

// The values the ad-mediation SDK hands to the game's callbacks. The game
// reads none of them beyond the ad-unit id; they are here so that a back
// end can say what a real network would say, and a test can check it.

// The two ad formats the game shows.
enum class AdFormat { Interstitial, Rewarded };

// What the SDK reports once it is initialised.
struct AdsSdkConfiguration {
    // Where the SDK believes the device is (ISO 3166 alpha-2); may be empty.
    std::string countryCode;
};

// Why a load failed.
struct AdErrorInfo {
    int code = 0;
    std::string message;
};

// The ad that was shown.
struct AdInfo {
    std::string adUnitId;
    std::string placement;
    std::string networkName;
};

// The reward of a rewarded ad, as configured on the network's side.
struct AdReward {
    std::string label;
    int amount = 0;
};

// One report of the SDK waiting for the game's main thread (see AdsSdk::Post).
struct AdsSdkCallback {
    enum class Kind { SdkInitialized, LoadFailed, Hidden, ReceivedReward };

    Kind kind = Kind::SdkInitialized;
    // The format of the ad unit (not used for SdkInitialized).
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    AdsSdkConfiguration configuration;  // SdkInitialized
    AdErrorInfo errorInfo;              // LoadFailed
    AdInfo adInfo;                      // Hidden, ReceivedReward
    AdReward reward;                    // ReceivedReward

    static AdsSdkCallback Initialized(AdsSdkConfiguration configuration);
    static AdsSdkCallback LoadFailed(AdFormat format, std::string adUnitId, AdErrorInfo errorInfo);
    static AdsSdkCallback Hidden(AdFormat format, AdInfo adInfo);
    static AdsSdkCallback ReceivedReward(AdInfo adInfo, AdReward reward);
};

}  // namespace platform
