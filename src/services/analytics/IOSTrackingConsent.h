#pragma once

#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/sdk/TrackingConsentBackend.h"

namespace sr {

// The analytics SDK's tracking-authorisation listener on iOS. The game does
// nothing with the answer: all four callbacks are empty. It registers only
// on iOS and, like every SDK contact, once the policy is accepted (on
// creation or on PolicyAccepted); it takes itself off when destroyed.
//
// Scene building: one object "IOSTrackingConsent" with this component.
class IOSTrackingConsent final : public platform::Component, public platform::TrackingAuthorizationListener {
public:
    void Awake() override;
    void OnDestroy() override;

    void OnTrackingNotDetermined() override {}
    void OnTrackingRestricted() override {}
    void OnTrackingDenied() override {}
    void OnTrackingAuthorized() override {}

    void OnPolicyAccepted(const PolicyAccepted& record);

    bool registered() const { return registered_; }

private:
    void Register();

    bool registered_ = false;
    Subscriptions subscriptions_;
};

}  // namespace sr
