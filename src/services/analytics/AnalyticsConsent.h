#pragma once

namespace sr {

// Whether the player has accepted the privacy policy, read now. Until then
// nothing the game reports leaves the process: no analytics, attribution
// or social SDK is called and the analytics file stays as it is; what was
// reported meanwhile is dropped, not kept for later.
class AnalyticsConsent {
public:
    AnalyticsConsent() = delete;

    static bool Given();
};

}  // namespace sr
