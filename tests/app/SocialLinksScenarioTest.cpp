// The social links of the settings screen as the built game opens them:
// each app link at the tap, its web page a second of game time later unless
// the game is still away (unfocused or paused) when that second ends.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameTrace.h"
#include "support/ScenarioFixture.h"

namespace {

using nlohmann::json;
using testsupport::GameOutcome;
using testsupport::Time;
using testsupport::Trace;

using SocialLinksScenario = testsupport::ScenarioTest;

TEST_F(SocialLinksScenario, TheWebPageFollowsTheAppLinkUnlessThePlayerIsStillAway) {
    const GameOutcome outcome = Play("social_links");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    std::vector<std::pair<std::string, double>> opened;
    for (const json& call : trace.Calls("OpenURL")) opened.emplace_back(call["args"]["url"], Time(call));
    std::vector<std::string> urls;
    for (const auto& [url, at] : opened) urls.push_back(url);
    EXPECT_EQ(urls, (std::vector<std::string>{
                        "fb://facewebmodal/f?href=https://www.facebook.com/storerun.example",
                        "https://www.facebook.com/storerun.example",
                        // The player stayed in the app past the second: no web page.
                        "instagram://user?username=storerun_example",
                        // Paused and resumed within the second.
                        "twitter://user?screen_name=storerun_example",
                        "https://twitter.com/storerun_example",
                        // The screen closed at once; the fallback still came.
                        "twitter://user?screen_name=storerun_example",
                        "https://twitter.com/storerun_example",
                    }));
    ASSERT_EQ(opened.size(), 7u);
    for (const auto& [app, www] : {std::pair{0, 1}, std::pair{3, 4}, std::pair{5, 6}}) {
        EXPECT_NEAR(opened[www].second - opened[app].second, 1.0, 1.0 / 30.0) << opened[www].first;
    }
    // The last fallback came after the screen had closed.
    const std::vector<json> closed = trace.Events("BackToHomeRequested");
    ASSERT_FALSE(closed.empty());
    EXPECT_GT(opened[6].second, Time(closed.back()));
}

}  // namespace
