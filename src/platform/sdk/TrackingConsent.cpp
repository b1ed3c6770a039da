/*
 * Hands the listener to one process-wide back end, which is made on first use when none is
 * installed.
 */
#include "platform/sdk/TrackingConsent.h"

#include "platform/sdk/RecordingTrackingConsent.h"

namespace platform {
namespace {
std::shared_ptr<TrackingConsentBackend>& installedTrackingConsent() {
    static std::shared_ptr<TrackingConsentBackend> consent;
    return consent;
}
std::shared_ptr<TrackingConsentBackend> Consent() {
    if (!installedTrackingConsent()) installedTrackingConsent() = std::make_shared<RecordingTrackingConsent>();
    return installedTrackingConsent();
}
}  // namespace

void TrackingConsent::SetListener(TrackingAuthorizationListener* listener) { Consent()->SetListener(listener); }

// A listener set earlier is not carried over to the new back end; it must be registered again.
void TrackingConsent::SetBackend(std::shared_ptr<TrackingConsentBackend> backend) {
    installedTrackingConsent() = std::move(backend);
}

TrackingConsentBackend& TrackingConsent::backend() { return *Consent(); }

}  // namespace platform
