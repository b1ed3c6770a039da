#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AttributionSdkBackend.h"

namespace platform {

// An attribution SDK that reaches no server and remembers every call as a
// line ("InitSdk <devKey> <appId>", "StartSdk", "Log <label> <text>").
// Tests play the server's part with the Report functions, which hand a
// report to the listener of the moment (none: dropped). The desktop's
// stand-in and the tests' probe.
class RecordingAttributionSdk final : public AttributionSdkBackend {
public:
    void InitSdk(std::string_view devKey, std::string_view appId, AttributionListener* listener) override;
    void StartSdk() override;
    void Log(std::string_view label, std::string_view text) override;
    void SetListener(AttributionListener* listener) override { listener_ = listener; }

    // Each returns whether a listener was there to take the report.
    bool ReportConversionData(const std::string& data);
    bool ReportConversionDataFail(const std::string& error);
    bool ReportAppOpenAttribution(const std::string& data);
    bool ReportAppOpenAttributionFailure(const std::string& error);

    AttributionListener* listener() const { return listener_; }

    std::vector<std::string> calls;

private:
    AttributionListener* listener_ = nullptr;
};

}  // namespace platform
