#pragma once

#include <string>

#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneCarry.h"
#include "platform/sdk/AttributionSdkBackend.h"

namespace sr {

// Starts the install-attribution SDK (platform::AttributionSdk) with the
// developer key (KeyManager::AppsFlyer) and, on iOS, the store's
// application id (KeyManager::AppStoreAppId; elsewhere the empty text), and
// listens for its conversion reports, which it only writes to the SDK's log
// under the callback's name. Nothing else uses them.
//
// Consent as for the analytics SDK (AnalyticsConsent): nothing before the
// policy is accepted; started on PolicyAccepted or on the first frame. Once
// per run of the game: later scenes' managers take over as the listener.
//
// Scene building: one object "AppsFlyerManager" with this component.
class AppsFlyerManager final : public platform::Component, public platform::AttributionListener {
public:
    static constexpr platform::CarryKey<bool> Started{"AppsFlyerManager.started"};

    // Subscribes to PolicyAccepted.
    void Awake() override;
    // Initialize().
    void Start() override;
    // Stops being the SDK's listener.
    void OnDestroy() override;

    // With consent, a developer key and, on iOS, an application id:
    // initialises the SDK with this component as listener and starts it,
    // unless it was started in this run, when it only takes the reports.
    void Initialize();

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    void OnPolicyAccepted(const PolicyAccepted& record);

    // Whether this component is the SDK's listener.
    bool listening() const { return listening_; }

private:
    bool started_ = false;
    bool listening_ = false;
    Subscriptions subscriptions_;
};

}  // namespace sr
