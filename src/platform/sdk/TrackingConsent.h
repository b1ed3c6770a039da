#pragma once

#include <memory>

#include "platform/sdk/TrackingConsentBackend.h"

namespace platform {

// The analytics SDK's tracking-authorisation listener slot. Registering only
// says where the answers go, so nothing is announced; a listener that goes
// away must take itself off. Without an installed back end a
// RecordingTrackingConsent stands in. Main thread only.
class TrackingConsent {
public:
    TrackingConsent() = delete;

    static void SetListener(TrackingAuthorizationListener* listener);

    // Installs the back end; null brings back the default stand-in.
    static void SetBackend(std::shared_ptr<TrackingConsentBackend> backend);
    // The installed back end (never null).
    static TrackingConsentBackend& backend();
};

}  // namespace platform
