#pragma once

#include <string>
#include <vector>

#include "platform/sdk/SocialSdkBackend.h"

namespace platform {

// A social-network SDK that reaches no network: Init makes it initialised at
// once; every call but IsInitialized is remembered as a line ("Init",
// "ActivateApp"). The desktop's stand-in and the tests' probe.
class RecordingSocialSdk final : public SocialSdkBackend {
public:
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override { calls.emplace_back("ActivateApp"); }
    void Init() override {
        calls.emplace_back("Init");
        initialized = true;
    }

    bool initialized = false;
    std::vector<std::string> calls;
};

}  // namespace platform
