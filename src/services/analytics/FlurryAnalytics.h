#pragma once

#include <string>

#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneCarry.h"

namespace sr {

// Hands every AnalyticsEventInvoked to the analytics SDK
// (platform::AnalyticsSdk) under the running platform's key
// (KeyManager::Flurry, empty off the phones, which keeps the SDK off).
//
// Consent: until the privacy policy is accepted the SDK is not touched and
// every event is dropped; the SDK starts on PolicyAccepted in the same scene,
// or on creation when the policy was accepted before. It is built and
// started once per run of the game: the scenes of later levels find the
// note in the scene carry and only forward.
//
// Scene building: one object "FlurryAnalytics" with this component.
class FlurryAnalytics final : public platform::Component {
public:
    // In the scene carry: the SDK has been started in this run.
    static constexpr platform::CarryKey<bool> Started{"FlurryAnalytics.started"};

    // False until this component may forward to a started SDK.
    bool isInitialized = false;

    // Initialize(), then subscribes to AnalyticsEventInvoked and PolicyAccepted.
    void Awake() override;

    // With consent and a key: sets the version name and builds and starts
    // the SDK (crash reporting, logging, verbose log level, messaging,
    // background sessions in the metrics), unless it was started in this run
    // already; then forwards from now on. Otherwise nothing.
    void Initialize();

    void OnAnalyticsEventInvoked(const AnalyticsEventInvoked& record);
    void OnPolicyAccepted(const PolicyAccepted& record);

private:
    static std::string ApiKey();

    Subscriptions subscriptions_;
};

}  // namespace sr
