/*
 * Checks how GameAnalyticsManager turns marked records into AnalyticsEventInvoked, and which
 * parameters go along. Registered parameters are functions called at each report, and their texts
 * are merged with those of the record, whose own value wins when both have the same key.
 * TemplateAnalyticsParameters registers the currency, the level index and, if there is a
 * collection, the unlock progress. The fixture journals each report as one line of text, so tests
 * compare whole lists and notice surplus events as well.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "meta/collection/Collection.h"
#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/GameAnalyticsManager.h"
#include "services/analytics/TemplateAnalyticsParameters.h"

namespace sr {
namespace {

// Each reported event as "<EventId> key=value key=value" (keys in order).
std::string Describe(const AnalyticsEventInvoked& record) {
    // The parameters are walked in key order, so the line does not depend on the order in which
    // they were registered or merged.
    std::string line = record.EventId;
    for (const auto& [key, value] : record.Parameters) line += " " + key + "=" + value;
    return line;
}

class GameAnalyticsManagerTest : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        journal->Watch<AnalyticsEventInvoked>(Describe);
        // Watched next to the reports so that a test can see which of the two comes first.
        journal->Watch<ReviveUsed>();
        Add<GameAnalyticsManager>();
    }
    std::vector<std::string> Reported() const { return journal->Starting("AnalyticsEventInvoked"); }
};

TEST_F(GameAnalyticsManagerTest, TheEventsOwnParameterWinsAndRegisteredOnesAreReadAtEachReportInOrder) {
    ReviveDeclined::Raise();  // before any registration: reported bare
    int currency = 50;
    // Captures the variable by reference: changing 50 to 70 further down shows in the next report
    // without a new registration.
    AnalyticsParameterRegistered::Raise("Currency", [&currency] { return std::to_string(currency); });
    AnalyticsParameterRegistered::Raise("LevelIndex", [] { return std::string("9"); });

    // The record carries LevelIndex 3 while 9 is registered, and 3 must be reported. ReviveUsed
    // has no index of its own and gets the 9.
    LevelFinished::Raise(3, LevelResult::Completed, 120);
    ReviveUsed::Raise();
    currency = 70;
    CollectionPanelRequested::Raise();
    LevelStartRequested::Raise(4);  // not marked

    EXPECT_EQ(Reported(), (std::vector<std::string>{
                              "AnalyticsEventInvoked ReviveDeclined",
                              "AnalyticsEventInvoked LevelFinished Currency=50 LevelIndex=3 LevelResult=Completed "
                              "TotalScore=120",
                              "AnalyticsEventInvoked ReviveUsed Currency=50 LevelIndex=9",
                              "AnalyticsEventInvoked CollectionPanelRequested Currency=70 LevelIndex=9",
                          }));
    // The analytics event follows the record it reports.
    const std::vector<std::string> revive = {"ReviveUsed", "AnalyticsEventInvoked ReviveUsed Currency=50 LevelIndex=9"};
    // Searches for the two lines as an unbroken run, so the report must come directly after its
    // record.
    EXPECT_NE(std::search(journal->lines.begin(), journal->lines.end(), revive.begin(), revive.end()),
              journal->lines.end());
}

TEST_F(GameAnalyticsManagerTest, ARecordRaisedInsideADispatchIsReportedToo) {
    AnalyticsParameterRegistered::Raise("LevelIndex", [] { return std::string("1"); });
    // A listener of one record raising a marked one: the cascade reports it.
    struct Raiser {
        void operator()(const LevelStartRequested& record) const { LevelStarted::Raise(record.Index, 10, 0.0f); }
    } raiser;
    // The callback is bound to the address of raiser, a local. It has to be removed, through the
    // same address, before the test ends, or the listener would outlive its object.
    LevelStartRequested::AddListener(Callback<LevelStartRequested>::Of(&raiser));
    LevelStartRequested::Raise(5);
    LevelStartRequested::RemoveListener(Callback<LevelStartRequested>::Of(&raiser));
    // LevelStartRequested is not marked and gives no line of its own. The LevelStarted raised
    // inside it is reported with its own index 5, not the registered 1.
    EXPECT_EQ(Reported(), (std::vector<std::string>{"AnalyticsEventInvoked LevelStarted LevelIndex=5"}));
}

struct GlobalCase {
    const char* name;
    // The collection asset's text; none for a game without a collection.
    std::optional<std::string> collection;
    // Names of the items to unlock before the parameters are registered; each must match an item's
    // UniqueId, or nothing is unlocked for it.
    std::vector<std::string> unlocked;
    // The UnlockProgress text; none when it is never registered.
    std::optional<std::string> progress;
};

class TemplateParametersTest : public GameAnalyticsManagerTest, public ::testing::WithParamInterface<GlobalCase> {};

TEST_P(TemplateParametersTest, GlobalParametersComeFromTheSavedValuesAndTheCollection) {
    const GlobalCase& c = GetParam();
    if (c.collection) resources.Write("Collection/Items.asset.json", *c.collection);
    // The asset has just been written, so a collection cached earlier must not be used in its
    // place.
    platform::Resources::ClearCache();
    for (const std::string& name : c.unlocked) {
        // Reached only when a case unlocks something, so the case without a collection never asks
        // for its instance.
        for (const auto& item : Collection<>::Instance()->Collectibles()) {
            // The unlock must not show up as an event: the list expected below holds the two
            // raised records and nothing else.
            if (item->UniqueId() == name) item->Unlock(false);
        }
    }
    GameState::Default().Get<CurrencySavable>().SetValue(1234567);
    GameState::Default().Get<LevelIndexSavable>().SetValue(6);
    const auto& parameters = Add<TemplateAnalyticsParameters>();
    Frames(1);  // registers on its first frame

    ReviveUsed::Raise();
    LevelFinished::Raise(3, LevelResult::Failed, 100);

    // Sorts after the other keys, TotalScore included, so it can simply be appended to both
    // expected lines. Without a collection the parameter is absent, not empty.
    const std::string progress = c.progress ? " UnlockProgress=" + *c.progress : "";
    EXPECT_EQ(Reported(), (std::vector<std::string>{
                              "AnalyticsEventInvoked ReviveUsed Currency=1234567 LevelIndex=6" + progress,
                              "AnalyticsEventInvoked LevelFinished Currency=1234567 LevelIndex=3 LevelResult=Failed "
                              "TotalScore=100" + progress,
                          }));
    if (c.progress) EXPECT_EQ(parameters.CalculateUnlockProgress(), *c.progress);
}

// Five templates, of which four count towards the progress, as "Default" has the type None.
const char* const FiveItems = R"({"$type": "ItemCollection", "Templates": [
    {"name": "Default", "type": "None"}, {"name": "Hat", "type": "Currency"}, {"name": "Cap", "type": "Currency"},
    {"name": "Scarf", "type": "RewardProgress"}, {"name": "Boots", "type": "RewardProgress"}]})";

// Progress is unlocked items over countable ones, written with two decimals: 1 of 4 gives 0.25,
// and 2 of 3 gives 0.666..., rounded to 0.67. With only None items the division is 0 by 0, and the
// text "NaN" is what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Collections, TemplateParametersTest,
    ::testing::Values(
        GlobalCase{"NoCollectionNoProgress", std::nullopt, {}, std::nullopt},
        GlobalCase{"NothingUnlocked", FiveItems, {}, "0.00"},
        // The always-unlocked None item is not counted.
        GlobalCase{"OneOfFour", FiveItems, {"Hat"}, "0.25"},
        GlobalCase{"TwoOfThreeRoundsToTwoDecimals",
                   R"({"$type": "ItemCollection", "Templates": [{"name": "A", "type": "Currency"},
                       {"name": "B", "type": "Currency"}, {"name": "C", "type": "Currency"}]})",
                   {"A", "B"}, "0.67"},
        GlobalCase{"AllUnlocked", FiveItems, {"Hat", "Cap", "Scarf", "Boots"}, "1.00"},
        GlobalCase{"OnlyNoneItemsIsZeroOverZero",
                   R"({"$type": "ItemCollection", "Templates": [{"name": "Default", "type": "None"}]})", {}, "NaN"}),
    [](const ::testing::TestParamInfo<GlobalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sr
