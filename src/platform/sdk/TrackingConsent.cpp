#include "platform/sdk/TrackingConsent.h"

#include "platform/sdk/RecordingTrackingConsent.h"

namespace platform {
namespace {
std::shared_ptr<TrackingConsentBackend>& installed() {
    static std::shared_ptr<TrackingConsentBackend> consent;
    return consent;
}
std::shared_ptr<TrackingConsentBackend> Consent() {
    if (!installed()) installed() = std::make_shared<RecordingTrackingConsent>();
    return installed();
}
}  // namespace

void TrackingConsent::SetListener(TrackingAuthorizationListener* listener) { Consent()->SetListener(listener); }

void TrackingConsent::SetBackend(std::shared_ptr<TrackingConsentBackend> backend) {
    installed() = std::move(backend);
}

TrackingConsentBackend& TrackingConsent::backend() { return *Consent(); }

}  // namespace platform
