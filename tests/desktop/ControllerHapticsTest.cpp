/*
 * Compares rumbles between haptic kinds instead of fixing their numbers, so strengths and lengths
 * can be retuned as long as their order holds. A second test sends requests through the static
 * Haptics entry point to a backend that has no controller, and reads the platform call trace to
 * see what was asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/PlatformCalls.h"
#include "platform/desktop/ControllerHaptics.h"
#include "platform/sdk/Haptics.h"

namespace {

using platform::desktop::ControllerHaptics;

TEST(ControllerHapticsTest, ImpactsRumbleHarderTheHeavierAndOutcomesLongerTheWorse) {
    const auto light = ControllerHaptics::RumbleFor("LightImpact");
    const auto medium = ControllerHaptics::RumbleFor("MediumImpact");
    const auto heavy = ControllerHaptics::RumbleFor("HeavyImpact");
    EXPECT_LT(light.low, medium.low);
    EXPECT_LT(medium.low, heavy.low);
    EXPECT_LT(light.high, medium.high);
    EXPECT_LT(medium.high, heavy.high);

    const auto success = ControllerHaptics::RumbleFor("Success");
    const auto warning = ControllerHaptics::RumbleFor("Warning");
    const auto failure = ControllerHaptics::RumbleFor("Failure");
    EXPECT_LT(success.milliseconds, warning.milliseconds);
    EXPECT_LT(warning.milliseconds, failure.milliseconds);

    const auto selection = ControllerHaptics::RumbleFor("Selection");
    EXPECT_GT(selection.milliseconds, 0u);
    EXPECT_LT(selection.milliseconds, light.milliseconds);

    // Zero milliseconds means no rumble. Unknown kinds get it just as "None" does, and matching is
    // case-sensitive: "lightimpact" is not "LightImpact".
    for (const char* silent : {"None", "", "Tickle", "lightimpact"}) {
        EXPECT_EQ(ControllerHaptics::RumbleFor(silent).milliseconds, 0u) << silent;
    }
}

TEST(ControllerHapticsTest, WithoutAControllerARequestIsTracedAndNothingElseHappens) {
    std::vector<std::string> calls;
    platform::SetPlatformCallObserver([&](std::string_view operation, const nlohmann::ordered_json& args) {
        calls.push_back(std::string(operation) + " " + args.dump());
    });
    auto backend = std::make_shared<ControllerHaptics>();
    platform::Haptics::SetBackend(backend);
    EXPECT_FALSE(backend->hasController());
    platform::Haptics::Play("HeavyImpact", true);
    platform::Haptics::Play("None");
    // Both hooks outlive the test body unless taken off. This comes before the ASSERT, which may
    // return early while the observer still refers to the local `calls`.
    platform::Haptics::SetBackend(nullptr);
    platform::SetPlatformCallObserver(nullptr);
    ASSERT_EQ(calls.size(), 2u);
    // The trace carries the kind alone; the second argument of Play does not appear in it.
    EXPECT_EQ(calls[0], R"(Haptic {"kind":"HeavyImpact"})");
    EXPECT_EQ(calls[1], R"(Haptic {"kind":"None"})");
}

}  // namespace
