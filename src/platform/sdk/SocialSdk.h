#pragma once

#include <memory>

#include "platform/sdk/SocialSdkBackend.h"

namespace platform {

// The social network's SDK as the game sees it: whether it is initialised,
// reporting the app's activation, and initialising without callbacks.
// Each is announced as a platform call ("IsSocialInitialized" {},
// "ActivateApp" {}, "InitSocial" {}). Without an installed back end a
// RecordingSocialSdk stands in. Main thread only.
class SocialSdk {
public:
    SocialSdk() = delete;

    static bool IsInitialized();
    static void ActivateApp();
    static void Init();

    // Installs the SDK; null brings back the default stand-in.
    static void SetBackend(std::shared_ptr<SocialSdkBackend> backend);
    // The installed SDK (never null).
    static SocialSdkBackend& backend();
};

}  // namespace platform
