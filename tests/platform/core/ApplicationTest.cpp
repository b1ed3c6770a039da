/*
 * Checks the process-wide frame rate, quit flag and screen sleep timeout through their static
 * setters and getters. The fixture resets that shared state around each test and records every
 * observed platform call as one line of text, so a test can compare both the value kept and the
 * calls traced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/PlatformCalls.h"
#include "platform/core/Screen.h"

namespace {

using platform::Application;
using platform::Screen;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Screen::Reset();
        // Installed after the resets, so nothing they do can land in the recorded calls.
        platform::SetPlatformCallObserver([this](std::string_view operation, const nlohmann::ordered_json& args) {
            calls.push_back(std::string(operation) + " " + args.dump());
        });
    }
    void TearDown() override {
        // The observer captures the fixture's address, so it must be gone before the fixture and
        // its vector are destroyed.
        platform::SetPlatformCallObserver(nullptr);
        Application::Reset();
        Screen::Reset();
    }
    std::vector<std::string> calls;
};

TEST_F(ApplicationTest, EveryFrameRateRequestIsTracedAsMadeAndNonPositiveMeansThePlatformsOwn) {
    EXPECT_EQ(Application::targetFrameRate(), Application::DefaultFrameRate);
    Application::SetTargetFrameRate(60);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // The trace holds the 0 as it was passed, while the getter already answers with the default.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), Application::DefaultFrameRate);
    EXPECT_EQ(calls, (std::vector<std::string>{R"(TargetFrameRate {"fps":60})", R"(TargetFrameRate {"fps":60})",
                                               R"(TargetFrameRate {"fps":0})"}));
}

TEST_F(ApplicationTest, QuitIsARequestThatStaysUntilReset) {
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::Reset();
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationTest, SleepTimeoutKeepsKnownValuesAndFallsBackToTheDevicesSetting) {
    EXPECT_EQ(Screen::sleepTimeout(), Screen::SystemSetting);
    const struct {
        int asked;
        int kept;
    } cases[] = {{Screen::NeverSleep, Screen::NeverSleep}, {30, 30}, {Screen::SystemSetting, Screen::SystemSetting},
                 {0, Screen::SystemSetting}, {-7, Screen::SystemSetting}};
    for (const auto& c : cases) {
        // Starting from NeverSleep shows that 0 and -7 actively set SystemSetting; a setter that
        // ignored them would leave NeverSleep behind.
        Screen::SetSleepTimeout(Screen::NeverSleep);
        Screen::SetSleepTimeout(c.asked);
        EXPECT_EQ(Screen::sleepTimeout(), c.kept) << "asked " << c.asked;
    }
    EXPECT_TRUE(calls.empty());
}

}  // namespace
