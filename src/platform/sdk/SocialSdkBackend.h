#pragma once

namespace platform {

// The platform's social-network SDK behind SocialSdk (a phone's client
// library, or RecordingSocialSdk). The facade has announced each call
// already. Main thread only.
class SocialSdkBackend {
public:
    virtual ~SocialSdkBackend() = default;

    virtual bool IsInitialized() const = 0;
    // Tells the network that the app has been opened (its app-activation event).
    virtual void ActivateApp() = 0;
    // Initialises without a completion callback, a visibility callback or an
    // authentication response.
    virtual void Init() = 0;
};

}  // namespace platform
