/*
 * Checks the social buttons: a click opens the network's app link at once and its web page one
 * second later, unless the game is away at that moment. Time is driven by Run, and the tests
 * report loss of focus and pauses through the engine as the system would. The journal keeps the
 * opened addresses in order, which is what most tests compare. The rest covers stopped game time,
 * overlapping clicks, destroying the component and missing references.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/core/StringVariable.h"
#include "meta/support/ScreenFixture.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "services/social/SocialMediaButtons.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// The social buttons on a canvas, with addresses of the test's own; the
// journal lists the clicks and the addresses opened.
class SocialMediaButtonsTest : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The order matters: Build picks the addresses by position, with the web page at an even
        // index and the app link of the same network right after it.
        for (const char* name : {"twitter-www", "twitter-app", "instagram-www", "instagram-app", "facebook-www",
                                 "facebook-app"}) {
            auto variable = std::make_unique<StringVariable>();
            variable->SetName(name);
            variable->Value = std::string(name) + "://page";
            addresses.push_back(std::move(variable));
        }
    }
    void TearDown() override {
        // The time scale is global; a test that stops time and fails halfway would otherwise leave
        // it stopped for the next one.
        platform::Time::SetTimeScale(1.0f);
        ScreenFixture::TearDown();
    }

    platform::Handle<StringVariable> Address(int index) {
        // The handle does not own the variable, which stays with the fixture. Growing the list
        // moves only the owning pointers, so the variables keep their place in memory.
        return platform::Handle<StringVariable>(addresses[static_cast<std::size_t>(index)].get());
    }

    // The component on its own object, the buttons beside it on the canvas.
    SocialMediaButtons& Build(bool withAddresses = true) {
        platform::GameObject& holder = MakeStretched("Social", *canvas);
        // The holder is inactive while the component is added and filled in, because the component
        // checks its references when it wakes and would report them all as missing.
        holder.SetActive(false);
        auto& social = holder.AddComponent<SocialMediaButtons>();
        social.twitterButton = platform::Handle<platform::Button>(
            &MakeControl<platform::Button>("twitterButton", *canvas, {-300.0f, 0.0f}));
        social.facebookButton = platform::Handle<platform::Button>(
            &MakeControl<platform::Button>("facebookButton", *canvas, {0.0f, 0.0f}));
        social.instagramButton = platform::Handle<platform::Button>(
            &MakeControl<platform::Button>("instagramButton", *canvas, {300.0f, 0.0f}));
        if (withAddresses) {
            social.twitterUrl = Address(0);
            social.twitterAppUrl = Address(1);
            social.instagramUrl = Address(2);
            social.instagramAppUrl = Address(3);
            social.facebookUrl = Address(4);
            social.facebookAppUrl = Address(5);
        }
        // Only now does the component wake, with its references in place; the frame after it lets
        // the start hooks run before a test taps.
        holder.SetActive(true);
        Frames(1);
        return social;
    }

    // The addresses opened so far, in order.
    std::vector<std::string> Opened() const {
        std::vector<std::string> urls;
        for (const std::string& line : journal->Starting("OpenURL ")) {
            // "OpenURL " is eight characters long; what follows is a JSON object with the address
            // under "url".
            urls.push_back(nlohmann::json::parse(line.substr(8))["url"].get<std::string>());
        }
        return urls;
    }

    std::vector<std::unique_ptr<StringVariable>> addresses;
};

// One network: the name of the button to tap and the two addresses expected from it.
struct NetworkCase {
    const char* button;
    const char* app;
    const char* www;
};
// Lets a failure print the button's name in place of the raw bytes of the struct.
void PrintTo(const NetworkCase& c, std::ostream* out) { *out << c.button; }

class SocialMediaButtonNetworkTest : public SocialMediaButtonsTest,
                                     public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(SocialMediaButtonNetworkTest, AClickOpensTheAppLinkAtOnceAndTheWebPageOneSecondLater) {
    const NetworkCase& c = GetParam();
    Build();
    TapNow(c.button);
    // The whole journal is compared, so the click's vibration must come first, and the web page
    // must not be there yet.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"VibrationRequested click",
                                                   "OpenURL " + nlohmann::json{{"url", c.app}}.dump()}));
    // Stops just short of the second; the next 0.1 s brings the total to 1.05 s and crosses it.
    Run(0.95);
    EXPECT_EQ(Opened(), std::vector<std::string>{c.app});
    Run(0.1);
    EXPECT_EQ(Opened(), (std::vector<std::string>{c.app, c.www}));
    Run(2.0);
    EXPECT_EQ(Opened().size(), 2u) << "the web page opens once";
}

// The button's name also serves as the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Networks, SocialMediaButtonNetworkTest,
    ::testing::Values(NetworkCase{"twitterButton", "twitter-app://page", "twitter-www://page"},
                      NetworkCase{"facebookButton", "facebook-app://page", "facebook-www://page"},
                      NetworkCase{"instagramButton", "instagram-app://page", "instagram-www://page"}),
    [](const auto& info) { return std::string(info.param.button); });

// What the application reports, `at` seconds after the click.
struct Notice {
    // Counted from the click and not from the notice before; within a case the times must rise, as
    // the test runs the difference between them.
    double at;
    enum Kind { FocusLost, FocusGained, Paused, Resumed } kind;
};

// The notices of one case in order of time, and whether the web page is expected in the end.
struct AwayCase {
    const char* name;
    std::vector<Notice> notices;
    bool webPageOpens;
};
void PrintTo(const AwayCase& c, std::ostream* out) { *out << c.name; }

class SocialMediaButtonAwayTest : public SocialMediaButtonsTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(SocialMediaButtonAwayTest, TheWebPageOpensUnlessTheGameIsStillAwayWhenTheSecondEnds) {
    const AwayCase& c = GetParam();
    Build();
    TapNow("facebookButton");
    double now = 0.0;
    for (const Notice& notice : c.notices) {
        // Runs only the time still missing: notices at 0.3 and 0.6 give two steps of 0.3 s, and
        // the run after the loop adds 1.4 s to reach 2.0 s.
        Run(notice.at - now);
        now = notice.at;
        switch (notice.kind) {
            // The two calls have opposite senses: false means away for the focus, true means away
            // for the pause.
            case Notice::FocusLost: platform::Engine::NotifyFocus(false); break;
            case Notice::FocusGained: platform::Engine::NotifyFocus(true); break;
            case Notice::Paused: platform::Engine::NotifyPause(true); break;
            case Notice::Resumed: platform::Engine::NotifyPause(false); break;
        }
    }
    // The latest notice comes at 1.3 s, so every case runs well past the end of the second before
    // the addresses are compared.
    Run(2.0 - now);
    const std::vector<std::string> expected =
        c.webPageOpens ? std::vector<std::string>{"facebook-app://page", "facebook-www://page"}
                       : std::vector<std::string>{"facebook-app://page"};
    EXPECT_EQ(Opened(), expected);
}

// Focus and pause are tracked apart, and the game counts as back only when both are restored. What
// matters is the state at 1.0 s: focus lost at 0.8 and regained at 1.3 is away at that point, and
// the page is dropped, not postponed. Focus lost at 1.3 comes too late to stop it.
INSTANTIATE_TEST_SUITE_P(
    Notices, SocialMediaButtonAwayTest,
    ::testing::Values(
        AwayCase{"Undisturbed", {}, true},
        AwayCase{"FocusLostAndNotBack", {{0.3, Notice::FocusLost}}, false},
        AwayCase{"PausedAndNotBack", {{0.3, Notice::Paused}}, false},
        AwayCase{"FocusBackWithinTheSecond", {{0.3, Notice::FocusLost}, {0.6, Notice::FocusGained}}, true},
        AwayCase{"ResumedWithinTheSecond", {{0.3, Notice::Paused}, {0.6, Notice::Resumed}}, true},
        // A system dialog takes the focus for a moment that outlasts the second.
        AwayCase{"FocusBackOnlyAfterTheSecond", {{0.8, Notice::FocusLost}, {1.3, Notice::FocusGained}}, false},
        AwayCase{"FocusLostAfterTheSecond", {{1.3, Notice::FocusLost}}, true},
        // Focus back while the game is still paused is not back yet.
        AwayCase{"FocusBackButStillPaused",
                 {{0.2, Notice::Paused}, {0.3, Notice::FocusLost}, {0.6, Notice::FocusGained}},
                 false},
        AwayCase{"ResumedButStillUnfocused",
                 {{0.2, Notice::FocusLost}, {0.3, Notice::Paused}, {0.6, Notice::Resumed}},
                 false},
        AwayCase{"BothBack",
                 {{0.2, Notice::FocusLost}, {0.3, Notice::Paused}, {0.6, Notice::Resumed},
                  {0.7, Notice::FocusGained}},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocialMediaButtonsTest, TheSecondIsGameTimeSoTheFallbackWaitsWhileTimeStandsStill) {
    Build();
    TapNow("instagramButton");
    // Stopped right after the click, so nearly the whole second is still to run when time moves
    // again.
    platform::Time::SetTimeScale(0.0f);
    Run(5.0);
    EXPECT_EQ(Opened(), std::vector<std::string>{"instagram-app://page"});
    platform::Time::SetTimeScale(1.0f);
    // The five seconds at scale zero count for nothing: 0.9 s is still short of the second, and
    // 0.2 s more makes 1.1 s.
    Run(0.9);
    EXPECT_EQ(Opened(), std::vector<std::string>{"instagram-app://page"});
    Run(0.2);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"instagram-app://page", "instagram-www://page"}));
}

TEST_F(SocialMediaButtonsTest, TwoLinksWithinASecondBothStayAppLinksWhileTheGameIsAway) {
    Build();
    TapNow("facebookButton");
    Run(0.4);
    // The second click comes at 0.4 s, while the first fallback is still waiting, so two are
    // pending at once.
    TapNow("twitterButton");
    Run(0.2);
    // The focus goes at 0.6 s. The fallbacks fall due at about 1.0 s and 1.4 s, and both must find
    // the game away.
    platform::Engine::NotifyFocus(false);
    Run(2.0);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"facebook-app://page", "twitter-app://page"}));

    // Back in the game, the next link falls back to its page as usual.
    platform::Engine::NotifyFocus(true);
    Frames(1);
    TapNow("instagramButton");
    // The pages of the two earlier links do not turn up on the return either; only the new link
    // gets its fallback.
    Run(1.1);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"facebook-app://page", "twitter-app://page", "instagram-app://page",
                                                  "instagram-www://page"}));
}

TEST_F(SocialMediaButtonsTest, DestroyingTheComponentDropsAPendingFallbackAndUnwiresTheButtons) {
    SocialMediaButtons& social = Build();
    TapNow("twitterButton");
    // Fetched before the component is destroyed, since the reference to it is dead afterwards. The
    // button sits on the canvas, not on the component, and lives on.
    platform::Button* twitter = social.twitterButton.Get();
    scene().DestroyImmediate(social);
    // Well past the second: a fallback still pending would have opened the page by now.
    Run(2.0);
    EXPECT_EQ(Opened(), std::vector<std::string>{"twitter-app://page"});
    ASSERT_NE(twitter, nullptr);
    // The button still accepts the press, but the component's handler must be gone; a handler left
    // behind would call into a destroyed object.
    EXPECT_TRUE(twitter->Press());
    Frames(1);
    EXPECT_EQ(Opened(), std::vector<std::string>{"twitter-app://page"});
}

TEST_F(SocialMediaButtonsTest, MissingPiecesAreReportedOnCreation) {
    // Set up before the holder is activated, because the reports are written during that call.
    testsupport::LogCapture log;
    platform::GameObject& holder = MakeStretched("Social", *canvas);
    holder.SetActive(false);
    auto& social = holder.AddComponent<SocialMediaButtons>();
    // Only one button and its web page are given, so these two must be absent from the reports.
    social.facebookButton = platform::Handle<platform::Button>(&MakeControl<platform::Button>("facebookButton", *canvas));
    social.facebookUrl = Address(4);
    holder.SetActive(true);
    // The order is part of the check: the addresses come first, network by network, and the
    // buttons after them.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "[SocialMediaButtons] Social: twitterUrl is not set; it opens nothing",
                             "[SocialMediaButtons] Social: twitterAppUrl is not set; it opens nothing",
                             "[SocialMediaButtons] Social: instagramUrl is not set; it opens nothing",
                             "[SocialMediaButtons] Social: instagramAppUrl is not set; it opens nothing",
                             "[SocialMediaButtons] Social: facebookAppUrl is not set; it opens nothing",
                             "[SocialMediaButtons] Social: twitterButton is not set",
                             "[SocialMediaButtons] Social: instagramButton is not set",
                         }));
    // Without its app link the button still falls back to the web page.
    TapNow("facebookButton");
    // Runs past the second, so the web page has its turn although the app link was not set.
    Run(1.1);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"", "facebook-www://page"}));
}

}  // namespace
}  // namespace sr
