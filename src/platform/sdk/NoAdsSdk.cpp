/*
 * Answers ad requests where no network exists: initialisation succeeds, loads fail, and both
 * results are posted through AdsSdk rather than returned.
 */
#include "platform/sdk/NoAdsSdk.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/sdk/AdsSdk.h"

namespace platform {

void NoAdsSdk::InitializeSdk() {
    initialized_ = true;
    // The flag is set before posting, so IsInitialized() already answers true when the report
    // arrives.
    AdsSdk::Post(AdsSdkCallback::Initialized({}));
}

void NoAdsSdk::Load(AdFormat format, std::string_view adUnitId) {
    AdsSdk::Post(AdsSdkCallback::LoadFailed(format, std::string(adUnitId),
                                            {NoFill, "No ad network on this platform"}));
}

void NoAdsSdk::Show(AdFormat, std::string_view adUnitId, std::string_view) {
    // No Hidden is posted, because no ad was opened.
    Log::Warning("[AdsSdk] No ad is loaded for " + std::string(adUnitId) + "; nothing is shown");
}

void NoAdsSdk::ShowMediationDebugger() { Log::Info("[AdsSdk] No mediation debugger on this platform"); }

}  // namespace platform
