/*
 * Checks that a haptic request is traced through the platform call observer and then handed to the
 * back end, if one is set. The observer and RecordingHaptics write to the same journal, so its
 * order shows which came first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/PlatformCalls.h"
#include "platform/sdk/Haptics.h"

namespace {

using platform::Haptics;

// One list for the whole process, reachable from the back end and from an observer that captures
// nothing; SetUp must therefore clear it.
std::vector<std::string>& HapticsJournal() {
    static std::vector<std::string> lines;
    return lines;
}

class RecordingHaptics : public platform::HapticsBackend {
public:
    void Play(std::string_view kind, bool allowFallback) override {
        HapticsJournal().push_back("device " + std::string(kind) + (allowFallback ? " fallback" : " exact"));
    }
};

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        HapticsJournal().clear();
        platform::SetPlatformCallObserver([](std::string_view operation, const nlohmann::ordered_json& args) {
            HapticsJournal().push_back(std::string(operation) + " " + args.dump());
        });
    }
    void TearDown() override {
        platform::SetPlatformCallObserver(nullptr);
        // The back end is static too, and the test without a device relies on none being left
        // over.
        Haptics::SetBackend(nullptr);
    }
};

TEST_F(HapticsTest, EachRequestIsTracedAndThenPlayedByTheDevice) {
    Haptics::SetBackend(std::make_shared<RecordingHaptics>());
    Haptics::Play("MediumImpact");
    Haptics::Play("None");
    Haptics::Play("Success", true);
    // The fallback flag is missing from the trace and shows only in the device's line.
    EXPECT_EQ(HapticsJournal(), (std::vector<std::string>{
                             R"(Haptic {"kind":"MediumImpact"})", "device MediumImpact exact",
                             R"(Haptic {"kind":"None"})", "device None exact",
                             R"(Haptic {"kind":"Success"})", "device Success fallback",
                         }));
}

TEST_F(HapticsTest, WithoutADeviceRequestsAreOnlyTraced) {
    ASSERT_EQ(Haptics::backend(), nullptr);
    Haptics::Play("LightImpact");
    EXPECT_EQ(HapticsJournal(), (std::vector<std::string>{R"(Haptic {"kind":"LightImpact"})"}));
}

}  // namespace
