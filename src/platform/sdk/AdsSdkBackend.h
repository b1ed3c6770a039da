#pragma once

#include <string_view>

#include "platform/sdk/AdsSdkData.h"

namespace platform {

// The ad-mediation SDK itself, behind AdsSdk: a phone's ad network, or one
// of the stand-ins (NoAdsSdk off the phones, SimulatedAdsSdk for tests and
// developer builds). AdsSdk calls these on the main thread after announcing
// the call. A back end reports what happens later (initialisation done, a
// load failed, an ad closed, a reward earned) by posting to AdsSdk::Post,
// from whatever thread it runs on; it never calls the game directly.
class AdsSdkBackend {
public:
    virtual ~AdsSdkBackend() = default;

    // Before InitializeSdk.
    virtual void SetSdkKey(std::string_view sdkKey) = 0;
    // Consent flags; before or after InitializeSdk.
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
    virtual void SetIsAgeRestrictedUser(bool isAgeRestrictedUser) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    // Starts initialisation; completion is posted as SdkInitialized. Asked
    // again once initialised, it posts SdkInitialized again.
    virtual void InitializeSdk() = 0;
    // True once initialisation has completed.
    virtual bool IsInitialized() const = 0;

    // Starts loading an ad of the unit; a failure is posted as LoadFailed, a
    // success shows in IsReady. A unit holds at most one load or one ad: a
    // load asked while one is in flight or loaded changes nothing.
    virtual void Load(AdFormat format, std::string_view adUnitId) = 0;
    virtual bool IsReady(AdFormat format, std::string_view adUnitId) const = 0;
    // Shows the loaded ad of the unit; `placement` labels the impression.
    // Closing is posted as Hidden, a reward earned as ReceivedReward.
    virtual void Show(AdFormat format, std::string_view adUnitId, std::string_view placement) = 0;

    // Opens the SDK's own diagnostics screen.
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace platform
