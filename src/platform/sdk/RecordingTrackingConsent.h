/*
 * Stands in for the system's tracking prompt: it holds one listener pointer, and Report turns a
 * chosen answer into the matching listener callback.
 */
#pragma once

#include "platform/sdk/TrackingConsentBackend.h"

namespace platform {

// Keeps the registered listener; tests give the system's answers with the
// Report functions (none registered: dropped, false).
class RecordingTrackingConsent final : public TrackingConsentBackend {
public:
    enum class Answer { NotDetermined, Restricted, Denied, Authorized };

    void SetListener(TrackingAuthorizationListener* listener) override { listener_ = listener; }
    TrackingAuthorizationListener* listener() const { return listener_; }

    // The callback runs inside this call, before it returns.
    bool Report(Answer answer) {
        if (listener_ == nullptr) return false;
        switch (answer) {
            case Answer::NotDetermined: listener_->OnTrackingNotDetermined(); break;
            case Answer::Restricted: listener_->OnTrackingRestricted(); break;
            case Answer::Denied: listener_->OnTrackingDenied(); break;
            case Answer::Authorized: listener_->OnTrackingAuthorized(); break;
        }
        // True means that a listener was told, not that tracking was allowed: Denied returns true
        // as well.
        return true;
    }

private:
    TrackingAuthorizationListener* listener_ = nullptr;
};

}  // namespace platform
