/*
 * Keeps this component registered as the tracking listener from consent until its destruction,
 * with registered_ guarding against a second registration.
 */
#include "services/analytics/IOSTrackingConsent.h"

#include "platform/core/Device.h"
#include "platform/sdk/TrackingConsent.h"
#include "services/analytics/AnalyticsConsent.h"

namespace sr {

void IOSTrackingConsent::Awake() {
    Register();
    subscriptions_.Add<&IOSTrackingConsent::OnPolicyAccepted>(this);
}

void IOSTrackingConsent::OnDestroy() {
    // A component that never registered, as on other platforms, must not clear the listener.
    if (registered_) platform::TrackingConsent::SetListener(nullptr);
    registered_ = false;
}

void IOSTrackingConsent::Register() {
    if (registered_ || platform::Device::Info().platform != platform::RuntimePlatform::IPhone) return;
    if (!AnalyticsConsent::Given()) return;
    platform::TrackingConsent::SetListener(this);
    registered_ = true;
}

void IOSTrackingConsent::OnPolicyAccepted(const PolicyAccepted&) { Register(); }

}  // namespace sr
