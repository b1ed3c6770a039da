/*
 * Drives the rating prompt through the events that end a level and checks when it appears and what
 * its buttons do. A qualifying completed level marks the prompt as due, the level summary passes
 * it to the engine's carry store, and the panel built after the scene reload shows it once the
 * transition finishes. The journal records opened addresses, submitted ratings and review calls,
 * so the tests compare its lines. A derived fixture runs the same path with the system review in
 * place of the panel.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/core/StringVariable.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/Prefs.h"
#include "meta/panels/EscapeManager.h"
#include "meta/support/ScreenFixture.h"
#include "platform/core/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/ReviewManager.h"
#include "platform/sdk/SimulatedReviewService.h"
#include "services/rating/RatePanel.h"

namespace sr {
namespace {

// The caller owns the variable; panels get only a pointer to it, so it has to outlive them.
std::unique_ptr<StringVariable> Text(const char* name, const char* value) {
    auto variable = std::make_unique<StringVariable>();
    variable->SetName(name);
    variable->Value = value;
    return variable;
}

// The rating prompt on a canvas, built as the scene builder does: five
// stars "RateStar1".."RateStar5" (each with its fill image as first child),
// "rateSubmitButton" and "rateDeclineButton". Completing a level runs the
// way a level ends: LevelFinished, the summary's LevelSummaryFinished, a
// reload of the scene (the level flow's), the transition's finish.
class RatePanelTest : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The carry store outlives a scene, so a hand-over left by an earlier test would bring up
        // the prompt here.
        platform::Engine::carry().Clear();
        journal->Watch<RatingSubmitted>([](const RatingSubmitted& r) { return std::to_string(r.Rating); });
        journal->Watch<BackToHomeRequested>();
        // Some tests change the platform and the product name, which are global; TearDown puts
        // this copy back.
        savedDevice = platform::Device::Info();
        // The four texts must exist before Build, which hands their pointers to the panel.
        email = Text("SupportEmail", "help@storerun.example");
        android = Text("AndroidAppId", "com.storerun.game");
        ios = Text("IosAppId", "6471830592");
        web = Text("GameWebPage", "https://storerun.example/");
        panel = &Build();
        Frames(2);
        // Drops what building the panel has written, so a test can compare the whole journal with
        // what it caused itself.
        journal->lines.clear();
    }
    void TearDown() override {
        // The review backend is global too; without this the simulated service would stay in place
        // for later tests.
        platform::ReviewManager::SetBackend(nullptr);
        platform::Device::Mutable() = savedDevice;
        ScreenFixture::TearDown();
    }

    RatePanel& Build() {
        scene().CreateObject("Escape").AddComponent<EscapeManager>();
        RatePanel& built = MakePanel<RatePanel>("RatePanel");
        platform::GameObject& content = Content(built).gameObject();
        for (int k = 1; k <= 5; ++k) {
            // The stars stand 210 apart around the middle: star 1 at -630 + 210 = -420, star 3 at
            // 0, star 5 at 420.
            auto& star = MakeControl<platform::Button>("RateStar" + std::to_string(k), content,
                                                       {-630.0f + 210.0f * k, 300.0f});
            // The fill covers its star, so it is taken out of raycasts and leaves the tap to the
            // button. It must be the star's first child, because Fills looks it up by that
            // position.
            MakeElement("RateStar" + std::to_string(k) + "Fill", star.gameObject(), {150.0f, 150.0f})
                .AddComponent<platform::Image>()
                .SetRaycastTarget(false);
            // Stars are added in rising order; a star's place in the list plus one is its rating.
            built.stars.emplace_back(&star);
        }
        built.rateSubmitButton = &MakeControl<platform::Button>("rateSubmitButton", content, {0.0f, 0.0f});
        built.rateDeclineButton = &MakeControl<platform::Button>("rateDeclineButton", content, {0.0f, -200.0f});
        built.SupportEmail = email.get();
        built.androidAppId = android.get();
        built.iosAppId = ios.get();
        built.webPageUrl = web.get();
        // The mode and the references are set before the object is switched active, so the start
        // hooks find them in place.
        built.useSystemReviewAPI = systemMode;
        built.gameObject().SetActive(true);
        return built;
    }

    // The next run of the game: the scene reloads and the prompt is built again.
    // Its first frame runs the start hooks; the panel's hide at start (a
    // sequence of no length) ends in the frame after.
    void Reload() {
        // Loading the scene destroys the old panel, so the pointer must be replaced before it is
        // used again. The texts belong to the fixture and carry over to the new panel.
        LoadScene();
        panel = &Build();
        Frames(2);
    }
    // A level with the display number `n` ends as the game ends it; the
    // summary's end reloads the scene before the cover opens again.
    void FinishLevel(int n, LevelResult result = LevelResult::Completed) {
        // The event carries the level's index from zero, one below the display number: display
        // level 4 is raised as 3.
        LevelFinished::Raise(n - 1, result, 100);
        Frames(1);
        // A failed or exited level has no summary, but the reload and the transition still follow.
        if (result == LevelResult::Completed) LevelSummaryFinished::Raise();
        Run(0.25);
        Reload();
        Run(0.25);
        // Raised after the reload, so that it is the new panel that hears it and not the one that
        // scheduled the prompt.
        LevelTransitionFinished::Raise();
        // Leaves time for the show sequence to end; callers check for a fully shown panel right
        // after this.
        Run(0.3);
    }
    std::vector<bool> Fills() const {
        std::vector<bool> drawn;
        for (const auto& star : panel->stars) {
            // A star counts as filled when the image of its first child is enabled; the result
            // runs from star 1 to star 5.
            drawn.push_back(star->transform().GetChild(0)->gameObject().GetComponent<platform::Image>()->enabled());
        }
        return drawn;
    }
    // Builds the line the journal holds for an opened address, with the same JSON escaping.
    static std::string OpenUrl(const std::string& url) {
        return "OpenURL " + nlohmann::ordered_json{{"url", url}}.dump();
    }

    // Read by Build, which SetUp calls, so a fixture that wants the system mode must set it before
    // the base SetUp.
    bool systemMode = false;
    platform::DeviceInfo savedDevice;
    std::unique_ptr<StringVariable> email, android, ios, web;
    // Points into the current scene and is replaced by Reload; a pointer or reference kept from
    // before a reload is dead.
    RatePanel* panel = nullptr;
};

TEST_F(RatePanelTest, OnlyDisplayLevelsFromTheFirstOnThatArePowersOfTwoQualify) {
    std::vector<int> qualifying;
    // The range starts below zero to cover numbers that are no level at all. 1 and 2 are powers of
    // two but lie before the default first level, so the list begins at 4.
    for (int n = -1; n <= 130; ++n) {
        if (panel->ShouldShowOnLevel(n)) qualifying.push_back(n);
    }
    EXPECT_EQ(qualifying, (std::vector<int>{4, 8, 16, 32, 64, 128}));
    // The first level need not be a power of two itself: from 5 on, the next one to qualify is 8.
    panel->initialLevel = 5;
    EXPECT_FALSE(panel->ShouldShowOnLevel(4));
    EXPECT_TRUE(panel->ShouldShowOnLevel(8));
    // 1 is two to the power of zero and qualifies once the first level allows it.
    panel->initialLevel = 1;
    EXPECT_TRUE(panel->ShouldShowOnLevel(1));
    EXPECT_TRUE(panel->ShouldShowOnLevel(2));
}

TEST_F(RatePanelTest, ANonQualifyingOrUnfinishedLevelNeverBringsThePrompt) {
    for (const int n : {1, 2, 3, 5, 6, 7}) FinishLevel(n);
    // 4 and 8 would qualify by number, so these two calls show that the result has to be Completed
    // as well.
    FinishLevel(4, LevelResult::Failed);
    FinishLevel(8, LevelResult::Exited);
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_FALSE(panel->showScheduled);
    EXPECT_EQ(platform::Engine::carry().Count(), 0u);
}

TEST_F(RatePanelTest, TheDuePromptSurvivesTheReloadAndShowsOnceTheCoverHasOpened) {
    // Index 3 is display level 4. The prompt is marked as due at once, but stays hidden until the
    // summary and the transition are through.
    LevelFinished::Raise(3, LevelResult::Completed, 100);
    EXPECT_TRUE(panel->showScheduled);
    // The summary's end moves the due prompt into the carry store, the only place from which the
    // panel of the next scene can learn of it.
    LevelSummaryFinished::Raise();
    Run(0.3);
    EXPECT_TRUE(Hidden(*panel)) << "the summary's end starts the transition: not yet";
    EXPECT_TRUE(platform::Engine::carry().Has(RatePanel::ShowAfterTransition));

    Reload();
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_FALSE(platform::Engine::carry().Has(RatePanel::ShowAfterTransition)) << "taken by the new panel";
    LevelTransitionFinished::Raise();
    Run(0.3);
    EXPECT_TRUE(FullyShown(*panel));
    EXPECT_EQ(Fills(), std::vector<bool>(5, false));
    EXPECT_EQ(panel->currentRating, 0);
    EXPECT_TRUE(Journal().empty()) << "nothing opened or reported yet";

    // Shown once: the next transition brings nothing.
    TapNow("rateDeclineButton");
    Run(0.3);
    LevelTransitionFinished::Raise();
    Run(0.3);
    EXPECT_TRUE(Hidden(*panel));
}

TEST_F(RatePanelTest, WithoutAReloadTheSamePanelShowsAfterTheTransition) {
    // Index 7 is display level 8. The hand-over is written here as well, since the panel cannot
    // know whether a reload will follow; it must be gone afterwards or a later scene would show
    // the prompt again.
    LevelFinished::Raise(7, LevelResult::Completed, 100);
    LevelSummaryFinished::Raise();
    Run(0.3);
    LevelTransitionFinished::Raise();
    Run(0.3);
    EXPECT_TRUE(FullyShown(*panel));
    EXPECT_EQ(platform::Engine::carry().Count(), 0u) << "the hand-over is dropped once used";
}

TEST_F(RatePanelTest, ADuePromptThatNoSummaryShowedIsHandedToTheNextScene) {
    LevelFinished::Raise(3, LevelResult::Completed, 100);
    Reload();  // a scene reload before any summary
    EXPECT_TRUE(panel->showScheduled);
    // Level 5 does not qualify, so the panel seen here can only come from the prompt still due
    // from level 4.
    FinishLevel(5);
    EXPECT_TRUE(FullyShown(*panel)) << "shown at the next summary, as a due prompt is";
}

TEST_F(RatePanelTest, TheStarsFillUpToTheChosenOne) {
    FinishLevel(4);
    ASSERT_TRUE(FullyShown(*panel));
    TapNow("RateStar3");
    EXPECT_EQ(panel->currentRating, 3);
    EXPECT_EQ(Fills(), (std::vector<bool>{true, true, true, false, false}));
    // Choosing a lower star empties the ones above it: from three filled stars down to one.
    TapNow("RateStar1");
    EXPECT_EQ(Fills(), (std::vector<bool>{true, false, false, false, false}));
}

struct SubmitCase {
    const char* name;
    int star;  // 0: none chosen
    platform::RuntimePlatform where;
    const char* url;
};
// Found by GoogleTest through the argument's namespace; a failure then names the case instead of
// dumping its bytes.
void PrintTo(const SubmitCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's support address with the product name "Store Run" that the submit test sets,
// so it must change along with either.
const char* const Mail =
    "mailto:help@storerun.example?subject=Store%20Run%20Feedback&body=Send%20us%20some%20feedback.";

class RatePanelSubmit : public RatePanelTest, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(RatePanelSubmit, OpensTheMailOrTheStoreReportsTheStarsAndEndsThePromptsForGood) {
    const SubmitCase& c = GetParam();
    platform::Device::Mutable().platform = c.where;
    platform::Device::Mutable().productName = "Store Run";
    FinishLevel(4);
    ASSERT_TRUE(FullyShown(*panel));
    // With no star chosen the rating stays 0, and submitting is still accepted.
    if (c.star > 0) TapNow("RateStar" + std::to_string(c.star));
    TapNow("rateSubmitButton");
    // The comparison covers the order too: the address is opened first, then the rating is
    // reported.
    EXPECT_EQ(Journal(), (std::vector<std::string>{OpenUrl(c.url), "RatingSubmitted " + std::to_string(c.star)}));
    Run(0.3);
    EXPECT_TRUE(Hidden(*panel));
    // The mark is stored for every case, also for a low rating or none; it is what stops later
    // prompts.
    EXPECT_EQ(Prefs::GetInt(RatePanel::RatedKey, 0), 1);

    // Level 8 qualifies by number, so only the stored mark can keep the prompt from being
    // scheduled.
    FinishLevel(8);
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_FALSE(panel->showScheduled);
}

// The border lies between three and four stars: on Android three open the mail and four open the
// store. From four on, the platform decides which page it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatePanelSubmit,
    ::testing::Values(SubmitCase{"NoStar", 0, platform::RuntimePlatform::Desktop, Mail},
                      SubmitCase{"ThreeStars", 3, platform::RuntimePlatform::Android, Mail},
                      SubmitCase{"FourStarsAndroid", 4, platform::RuntimePlatform::Android,
                                 "market://details?id=com.storerun.game"},
                      SubmitCase{"FiveStarsIPhone", 5, platform::RuntimePlatform::IPhone,
                                 "itms-apps://apps.apple.com/app/id6471830592"},
                      SubmitCase{"FiveStarsDesktop", 5, platform::RuntimePlatform::Desktop,
                                 "https://storerun.example/"}),
    [](const ::testing::TestParamInfo<SubmitCase>& info) { return std::string(info.param.name); });

TEST_F(RatePanelTest, TheRatingIsOnDiskAsSoonAsItIsSubmitted) {
    // The process id keeps test runs going on at the same time out of each other's folder; what an
    // earlier run left there is removed first.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("storerun-rated-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(platform::PreferenceStore::Open(folder));
    FinishLevel(4);
    TapNow("RateStar5");
    TapNow("rateSubmitButton");
    // Reopening drops whatever was not saved: only what reached the file is read back.
    ASSERT_TRUE(platform::PreferenceStore::Open(folder));
    // Read under the literal key and not through RatedKey, so a changed key name, which would lose
    // the marks of existing players, fails here.
    EXPECT_EQ(platform::PreferenceStore::Current().GetInt("Rated", 0), 1);
    platform::PreferenceStore::Close();
    std::filesystem::remove_all(folder);
}

TEST_F(RatePanelTest, DecliningOrTheBackKeyClosesStoresNothingAndTheNextQualifyingLevelAsksAgain) {
    FinishLevel(4);
    ASSERT_TRUE(FullyShown(*panel));
    TapNow("rateDeclineButton");
    Run(0.3);
    EXPECT_TRUE(Hidden(*panel));

    FinishLevel(8);
    ASSERT_TRUE(FullyShown(*panel));
    // The key is only queued here; the frames run next deliver it, and the prompt takes it without
    // a request to go home.
    platform::Input::QueueKeyDown(platform::Key::Back);
    Run(0.3);
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_TRUE(Journal().empty()) << "no home request, no address, no rating";
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Prefs::GetInt(RatePanel::RatedKey, -1), -1) << "nothing stored";

    FinishLevel(16);
    EXPECT_TRUE(FullyShown(*panel));
}

// The system mode on a simulated review service that answers in 0.3 s.
class RatePanelSystemReview : public RatePanelTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which builds the panel and copies the flag into it.
        systemMode = true;
        RatePanelTest::SetUp();
    }
    // Can be called again within a test: the new service replaces the old one for later requests.
    // The fixture keeps a share so that a test can ask it for its count of dialogs.
    void UseService(bool fail) {
        service = std::make_shared<platform::SimulatedReviewService>(
            platform::SimulatedReviewService::Settings{300, 500, fail});
        platform::ReviewManager::SetBackend(service);
    }
    std::vector<std::string> ReviewCalls() const {
        std::vector<std::string> calls;
        for (const std::string& line : Journal()) {
            // Keeps the name of the call and drops its details after the first space; a line
            // without a space is kept whole.
            if (line.find("Review") != std::string::npos) calls.push_back(line.substr(0, line.find(' ')));
        }
        return calls;
    }
    std::shared_ptr<platform::SimulatedReviewService> service;
};

TEST_F(RatePanelSystemReview, PreparesAndLaunchesTheReviewAfterTheTransitionAndNeverShowsThePanel) {
    UseService(false);
    FinishLevel(4);
    // The answer takes 0.3 s, so a second is enough for the request and the launch after it.
    Run(1.0);
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_EQ(ReviewCalls(), (std::vector<std::string>{"CreateReviewClient", "RequestReviewFlow", "LaunchReviewFlow",
                                                       "ReviewDialogShown"}));
    EXPECT_FALSE(panel->systemReviewAPIRequestPrepared) << "cleared after the launch";
    EXPECT_FALSE(panel->playReviewInfo.has_value());
    EXPECT_EQ(Prefs::GetInt(RatePanel::RatedKey, -1), -1) << "the platform decides; nothing is stored";

    journal->lines.clear();
    FinishLevel(8);
    Run(1.0);
    EXPECT_EQ(ReviewCalls(), (std::vector<std::string>{"CreateReviewClient", "RequestReviewFlow", "LaunchReviewFlow",
                                                       "ReviewDialogShown"}))
        << "a fresh request for the next prompt";
    // Both prompts ran on the same service, so its count adds up over the reload between them.
    EXPECT_EQ(service->dialogsShown(), 2u);
}

TEST_F(RatePanelSystemReview, AFailedRequestLeavesThePromptDueForTheNextSummary) {
    UseService(true);
    FinishLevel(4);
    Run(1.0);
    // The failed request ends the sequence before a launch, and the prompt stays due instead of
    // being used up.
    EXPECT_EQ(ReviewCalls(), (std::vector<std::string>{"CreateReviewClient", "RequestReviewFlow"}));
    EXPECT_TRUE(panel->showScheduled);
    EXPECT_FALSE(panel->systemReviewAPIRequestPrepared);

    UseService(false);
    journal->lines.clear();
    FinishLevel(5);  // not a qualifying level, but the prompt is still due
    Run(1.0);
    EXPECT_EQ(ReviewCalls(), (std::vector<std::string>{"CreateReviewClient", "RequestReviewFlow", "LaunchReviewFlow",
                                                       "ReviewDialogShown"}));
    EXPECT_FALSE(panel->showScheduled);
    EXPECT_TRUE(Hidden(*panel));
}

}  // namespace
}  // namespace sr
