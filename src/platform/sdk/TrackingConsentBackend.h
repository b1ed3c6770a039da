#pragma once

namespace platform {

// What the player answered to the system's tracking-authorisation prompt,
// told to the analytics SDK's tracking listener. Main thread.
class TrackingAuthorizationListener {
public:
    virtual ~TrackingAuthorizationListener() = default;

    virtual void OnTrackingNotDetermined() = 0;
    virtual void OnTrackingRestricted() = 0;
    virtual void OnTrackingDenied() = 0;
    virtual void OnTrackingAuthorized() = 0;
};

// The tracking-authorisation part of the platform's analytics SDK behind
// TrackingConsent (iOS's, or RecordingTrackingConsent).
class TrackingConsentBackend {
public:
    virtual ~TrackingConsentBackend() = default;

    // Where the answers go from now on; null: nowhere.
    virtual void SetListener(TrackingAuthorizationListener* listener) = 0;
};

}  // namespace platform
