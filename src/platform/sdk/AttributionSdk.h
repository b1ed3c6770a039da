#pragma once

#include <memory>
#include <string_view>

#include "platform/sdk/AttributionSdkBackend.h"

namespace platform {

// The install-attribution SDK as the game sees it: initialise with the
// developer key, the store's application id and a listener for the
// conversion reports; start; write a labelled text to the SDK's log. Each
// of the three is announced as a platform call ("InitAttribution"
// {"devKey", "appId"}, "StartAttribution" {}, "LogAttribution" {"label",
// "text"}). SetListener only says where reports go, so it is not announced;
// a listener that goes away must take itself off with it. Without an
// installed back end a RecordingAttributionSdk stands in. Main thread only.
class AttributionSdk {
public:
    AttributionSdk() = delete;

    static void InitSdk(std::string_view devKey, std::string_view appId, AttributionListener* listener);
    static void StartSdk();
    static void Log(std::string_view label, std::string_view text);
    static void SetListener(AttributionListener* listener);

    // Installs the SDK; null brings back the default stand-in.
    static void SetBackend(std::shared_ptr<AttributionSdkBackend> backend);
    // The installed SDK (never null).
    static AttributionSdkBackend& backend();
};

}  // namespace platform
