#pragma once

#include <string_view>

#include "platform/sdk/AdsSdkBackend.h"

namespace platform {

// The SDK of a platform without an ad network (the desktop, headless runs):
// it initialises at once, since there is nothing to wait for, and never has
// an ad. The game configures no ad units there, so nothing is loaded or
// shown; a load asked anyway fails (posted as LoadFailed, code NoFill), and
// a show asked anyway shows nothing and logs a warning. Main thread only.
class NoAdsSdk final : public AdsSdkBackend {
public:
    // The error code of every failed load.
    static constexpr int NoFill = 204;

    void SetSdkKey(std::string_view) override {}
    void SetHasUserConsent(bool) override {}
    void SetIsAgeRestrictedUser(bool) override {}
    void SetDoNotSell(bool) override {}
    // Initialised from now on; posts SdkInitialized.
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void Load(AdFormat format, std::string_view adUnitId) override;
    bool IsReady(AdFormat, std::string_view) const override { return false; }
    void Show(AdFormat format, std::string_view adUnitId, std::string_view placement) override;

    // There is no diagnostics screen here: an info line says so.
    void ShowMediationDebugger() override;

private:
    bool initialized_ = false;
};

}  // namespace platform
