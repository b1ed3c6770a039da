/*
 * Checks which records AnalyticsEventSerializer turns into analytics events and with which
 * parameter texts. A table of cases builds each record, wraps it in an EventProcessed and compares
 * the event id and the whole parameter map. Records that are not reported must give an empty
 * optional. CollectibleUnlocked is tested apart from the table because it needs a live object in a
 * scene, and so is an EventProcessed that carries no record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "meta/collection/Collectible.h"
#include "services/analytics/AnalyticsEventSerializer.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

using Parameters = std::map<std::string, std::string>;

// One record and what must come out of it. An empty eventId stands for "no event", and parameters
// is then not looked at.
struct SerializeCase {
    const char* name;
    // Builds the record, serializes it as its EventProcessed would carry it.
    std::function<std::optional<AnalyticsSerializedEvent>()> serialize;
    // Nothing for a record that is not reported.
    std::optional<std::string> eventId;
    Parameters parameters;
};

// Captures the arguments by value and builds the record only when the case runs, not when the
// table is set up. EventProcessed takes the record's address, so the record lives in the same call
// as Serialize and outlasts it.
template <class R, class... Args>
std::function<std::optional<AnalyticsSerializedEvent>()> Of(Args... args) {
    return [=] {
        const R record(args...);
        return AnalyticsEventSerializer::Serialize(EventProcessed(&record));
    };
}

class SerializerTest : public testsupport::EngineFixture, public ::testing::WithParamInterface<SerializeCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // An empty scene is enough here, since the table's records hold plain values and no scene
        // objects.
        Load([](platform::Scene&) {});
    }
};

TEST_P(SerializerTest, ReportsExactlyTheMarkedMembersOfMarkedRecordsAsTheirTexts) {
    const SerializeCase& c = GetParam();
    const std::optional<AnalyticsSerializedEvent> event = c.serialize();
    ASSERT_EQ(event.has_value(), c.eventId.has_value());
    // Both sides are known to be empty here; reading the event or the expected id further down
    // would be invalid.
    if (!event) return;
    EXPECT_EQ(event->EventId, *c.eventId);
    // Whole maps are compared, so a surplus parameter fails the test just as a missing one does.
    EXPECT_EQ(event->Parameters, c.parameters);
}

// LevelStarted(7, 40, 0.5f) must give LevelIndex=7 and nothing else: the other two values stay
// out. Numbers become plain decimal text with their sign, flags become "true" or "false", and enum
// values become their names. An empty text keeps its key with an empty value.
// AnalyticsEventInvoked must give nothing, because it is itself raised for each report and would
// otherwise be reported in turn.
INSTANTIATE_TEST_SUITE_P(
    Records, SerializerTest,
    ::testing::Values(
        SerializeCase{"LevelFinishedCompleted", Of<LevelFinished>(3, LevelResult::Completed, 120), "LevelFinished",
                      {{"LevelIndex", "3"}, {"LevelResult", "Completed"}, {"TotalScore", "120"}}},
        SerializeCase{"NegativesKeepTheirSign", Of<LevelFinished>(-2, LevelResult::Failed, -1234567),
                      "LevelFinished", {{"LevelIndex", "-2"}, {"LevelResult", "Failed"}, {"TotalScore", "-1234567"}}},
        SerializeCase{"LevelStartedLeavesUnmarkedFieldsOut", Of<LevelStarted>(7, 40, 0.5f), "LevelStarted",
                      {{"LevelIndex", "7"}}},
        SerializeCase{"FirstDailySession", Of<DailyActivityDetected>(true, 4), "DailyActivityDetected",
                      {{"IsFirstDailySession", "true"}, {"ConsecutiveDaysCount", "4"}}},
        SerializeCase{"LaterDailySession", Of<DailyActivityDetected>(false, 0), "DailyActivityDetected",
                      {{"IsFirstDailySession", "false"}, {"ConsecutiveDaysCount", "0"}}},
        SerializeCase{"AdRequested", Of<AdRequested>(AdType::Rewarded, std::string("Revive")), "AdRequested",
                      {{"AdType", "Rewarded"}, {"SourceId", "Revive"}}},
        SerializeCase{"AdFinished",
                      Of<AdFinished>(AdType::Interstitial, AdResult::NoConnection, std::string("LevelTransition")),
                      "AdFinished", {{"AdType", "Interstitial"}, {"AdResult", "NoConnection"}, {"SourceId", "LevelTransition"}}},
        SerializeCase{"AnEmptySourceIdStaysEmpty", Of<AdLureShown>(std::string()), "AdLureShown", {{"SourceId", ""}}},
        SerializeCase{"RatingSubmitted", Of<RatingSubmitted>(5), "RatingSubmitted", {{"Rating", "5"}}},
        SerializeCase{"ComboMultiplierChanged", Of<ComboMultiplierChanged>(-3), "ComboMultiplierChanged",
                      {{"ComboMultiplier", "-3"}}},
        SerializeCase{"CollectionPanelRequestedHasNoParameters", Of<CollectionPanelRequested>(),
                      "CollectionPanelRequested", {}},
        SerializeCase{"ReviveUsedHasNoParameters", Of<ReviveUsed>(), "ReviveUsed", {}},
        SerializeCase{"ReviveDeclinedHasNoParameters", Of<ReviveDeclined>(), "ReviveDeclined", {}},
        SerializeCase{"LevelStartRequestedIsNotReported", Of<LevelStartRequested>(2), std::nullopt, {}},
        SerializeCase{"PolicyAcceptedIsNotReported", Of<PolicyAccepted>(), std::nullopt, {}},
        SerializeCase{"AnalyticsEventInvokedIsNotReportedAgain",
                      Of<AnalyticsEventInvoked>(std::string("LevelStarted"), Parameters{{"LevelIndex", "1"}}),
                      std::nullopt, {}},
        SerializeCase{"GetCurrencyFromPackIsNotReported", Of<GetCurrencyFromPack>(5, PickupType::FoodPack),
                      std::nullopt, {}}),
    [](const ::testing::TestParamInfo<SerializeCase>& info) { return std::string(info.param.name); });

class CollectibleSerializerTest : public testsupport::EngineFixture {};

TEST_F(CollectibleSerializerTest, AnUnlockReportsTheItemsIdentifierAndKindButNotTheItemItself) {
    Load([](platform::Scene&) {});
    // The identifier comes from the object's name without the "(Clone)" suffix, so "Hat(Clone)" is
    // reported as "Hat".
    platform::GameObject& hat = scene().CreateObject("Hat(Clone)");
    Collectible& collectible = hat.AddComponent<Collectible>();
    collectible.type = CollectibleType::Currency;
    // The record holds only a handle to the component; the object has to exist while the event is
    // serialized, as the id and the kind are read from it.
    const CollectibleUnlocked record{platform::Handle<Collectible>(&collectible)};

    const std::optional<AnalyticsSerializedEvent> event = AnalyticsEventSerializer::Serialize(EventProcessed(&record));

    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->EventId, "CollectibleUnlocked");
    // Exactly two texts are expected, so the handle itself must not turn up as a third parameter.
    EXPECT_EQ(event->Parameters, (Parameters{{"CollectibleId", "Hat"}, {"CollectibleType", "Currency"}}));
}

// Needs no engine or scene: the null record has to be noticed before anything is read from it.
TEST(SerializerWithoutRecord, AnEventProcessedWithoutInnerRecordGivesNothing) {
    EXPECT_FALSE(AnalyticsEventSerializer::Serialize(EventProcessed(nullptr)).has_value());
}

}  // namespace
}  // namespace sr
