// The screens around a run as the built game shows them: the privacy-policy
// gate on a first launch, the settings, the home screen's play button, and
// what a second launch on the same store remembers.

#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameTrace.h"
#include "support/ScenarioFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::GameOutcome;
using testsupport::StoredState;
using testsupport::Time;
using testsupport::Trace;

using ScreensScenario = testsupport::ScenarioTest;

// The two launches must run in this order: the second script has no step for the policy gate, so
// it can only reach the play button once the first has stored the acceptance.
TEST_F(ScreensScenario, AFirstLaunchPassesThePolicyGateAndKeepsTheSettings) {
    const GameOutcome first = Play("first_launch");
    ASSERT_EQ(first.code, 0) << first.out;
    const Trace trace(TracePath());

    std::vector<std::string> urls;
    // The URLs are gathered in trace order, so the comparison below also fails on a swapped,
    // missing or repeated page.
    for (const json& call : trace.Calls("OpenURL")) urls.push_back(call["args"]["url"]);
    EXPECT_EQ(urls, (std::vector<std::string>{"https://storerun.example/privacy", "https://storerun.example/terms"}));
    EXPECT_EQ(trace.Order({"PolicyAccepted", "SettingsPanelRequested", "BackToHomeRequested", "LevelStartRequested",
                           "LevelStarted"}),
              (std::vector<std::string>{"PolicyAccepted", "SettingsPanelRequested", "BackToHomeRequested",
                                        "LevelStartRequested", "LevelStarted"}));
    EXPECT_EQ(trace.Events("LevelStartRequested").at(0)["fields"]["Index"], 0);

    // With vibration off, the taps after the switch play no haptic.
    const double switchedOff = Time(trace.Events("BackToHomeRequested").at(0));
    // The comparison is strict: a haptic stamped at the very time of the return home already
    // fails.
    for (const json& call : trace.Calls("Haptic")) EXPECT_LT(Time(call), switchedOff) << call.dump();

    const json settings = StoredState(first.out, "DefaultSettings");
    EXPECT_EQ(settings["PolicyAcceptedSavable"], true);
    EXPECT_EQ(settings["MusicSettingSavable"], false);
    EXPECT_EQ(settings["VibrationsSettingSavable"], false);
    EXPECT_EQ(settings["AudioSettingSavable"], true);

    const GameOutcome second = Play("second_launch");
    ASSERT_EQ(second.code, 0) << second.out;
    // This trace must hold the second launch alone, since the first one's PolicyAccepted would
    // break the next check.
    const Trace again(TracePath());
    EXPECT_TRUE(again.Events("PolicyAccepted").empty());
    EXPECT_EQ(again.Events("LevelStarted").size(), 1u) << "home took the play button without the gate";
    // Comparing the whole JSON also catches a key added or dropped by the restart, beyond the four
    // values checked above.
    EXPECT_EQ(StoredState(second.out, "DefaultSettings"), settings) << "the settings survive the restart";
}

// The script that succeeds above as a second launch is played here with no first launch before it,
// so it stops at the tap on the play button.
TEST_F(ScreensScenario, TheGateCoversHomeUntilAccepted) {
    const GameOutcome outcome = Play("second_launch");
    EXPECT_EQ(outcome.code, 3);
    EXPECT_NE(outcome.out.find("'playButton'"), std::string::npos) << outcome.out;
    const Trace trace(TracePath());
    EXPECT_TRUE(trace.Events("LevelStartRequested").empty());
    // The default of false lets a store that never wrote the key count as not accepted.
    EXPECT_TRUE(StoredState(outcome.out, "DefaultSettings").value("PolicyAcceptedSavable", false) == false);
}

}  // namespace
