/*
 * Builds the reports that back ends hand to AdsSdk::Post, one factory per kind. Each sets the kind
 * and the fields that delivery reads for it, leaving the others at their defaults.
 */
#include "platform/sdk/AdsSdkData.h"

#include <utility>

namespace platform {

AdsSdkCallback AdsSdkCallback::Initialized(AdsSdkConfiguration configuration) {
    AdsSdkCallback callback;
    callback.kind = Kind::SdkInitialized;
    callback.configuration = std::move(configuration);
    return callback;
}

AdsSdkCallback AdsSdkCallback::LoadFailed(AdFormat format, std::string adUnitId, AdErrorInfo errorInfo) {
    AdsSdkCallback callback;
    callback.kind = Kind::LoadFailed;
    callback.format = format;
    callback.adUnitId = std::move(adUnitId);
    callback.errorInfo = std::move(errorInfo);
    return callback;
}

AdsSdkCallback AdsSdkCallback::Hidden(AdFormat format, AdInfo adInfo) {
    AdsSdkCallback callback;
    callback.kind = Kind::Hidden;
    callback.format = format;
    // Copied before adInfo is moved on the next line; the other way round would read a moved-from
    // string.
    callback.adUnitId = adInfo.adUnitId;
    callback.adInfo = std::move(adInfo);
    return callback;
}

AdsSdkCallback AdsSdkCallback::ReceivedReward(AdInfo adInfo, AdReward reward) {
    AdsSdkCallback callback;
    callback.kind = Kind::ReceivedReward;
    // Fixed, not a parameter: delivery ignores rewards reported for interstitials.
    callback.format = AdFormat::Rewarded;
    callback.adUnitId = adInfo.adUnitId;
    callback.adInfo = std::move(adInfo);
    callback.reward = std::move(reward);
    return callback;
}

}  // namespace platform
