#pragma once

#include <string>
#include <string_view>

namespace platform {

// Receives what the attribution SDK learns about the install and the opens.
// Called on the main thread.
class AttributionListener {
public:
    virtual ~AttributionListener() = default;

    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// The platform's install-attribution SDK behind AttributionSdk (a phone's
// client library, or RecordingAttributionSdk). The facade has announced
// each call already. Main thread only.
class AttributionSdkBackend {
public:
    virtual ~AttributionSdkBackend() = default;

    // `listener` may be null; it is kept until replaced (SetListener).
    virtual void InitSdk(std::string_view devKey, std::string_view appId, AttributionListener* listener) = 0;
    virtual void StartSdk() = 0;
    virtual void Log(std::string_view label, std::string_view text) = 0;
    // Where the conversion reports go from now on; null: nowhere.
    virtual void SetListener(AttributionListener* listener) = 0;
};

}  // namespace platform
