#include <gtest/gtest.h>

#include <string>

#include "app/TraceWriter.h"
#include "foundation/events/Records.h"
#include "meta/collection/Collectible.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

TEST(RecordCatalogue, DisplayIndexIsOneBased) {
    EXPECT_EQ(LevelStarted(0, 40, 0.1f).DisplayIndex(), 1);
    EXPECT_EQ(LevelFinished(4, LevelResult::Failed, 0).DisplayIndex(), 5);
}

TEST(RecordCatalogue, BuildingLevelFinishedWritesShowedEvenWhenNeverRaised) {
    auto& store = platform::PreferenceStore::Current();
    const struct {
        LevelResult result;
        int showed;
    } cases[] = {{LevelResult::Completed, 0}, {LevelResult::Failed, 1}, {LevelResult::Exited, 1}};
    for (const auto& c : cases) {
        store.SetInt("showed", 7);
        LevelFinished record(2, c.result, 10);
        EXPECT_EQ(store.GetInt("showed", -1), c.showed) << ToString(c.result);
    }
}

TEST(RecordCatalogue, AnalyticsMarksAreReadableAtRunTime) {
    const LevelFinished finished(0, LevelResult::Completed, 5);
    const AbstractEvent& erased = finished;
    ASSERT_TRUE(erased.Analytics().isEvent);
    ASSERT_EQ(erased.Analytics().parameters.size(), 3u);
    EXPECT_EQ(erased.Analytics().parameters[1], "LevelResult");
    EXPECT_TRUE(ReviveUsed().Analytics().isEvent);
    EXPECT_TRUE(ReviveUsed().Analytics().parameters.empty());
    EXPECT_FALSE(LevelStartRequested(0).Analytics().isEvent);
}

TEST(RecordCatalogue, EveryRecordTypeNameIsKnown) {
    EXPECT_TRUE(IsRecordTypeName("LevelStarted"));
    EXPECT_TRUE(IsRecordTypeName("GetEnoughItemsForNextLevel"));
    EXPECT_TRUE(IsRecordTypeName("EventProcessed"));
    EXPECT_FALSE(IsRecordTypeName("levelstarted"));
    EXPECT_EQ(RecordTypeNames().size(), 59u);
}

TEST(RecordCatalogue, TraceFieldsUseTheFieldNamesAndJsonKinds) {
    using app::TraceWriter;
    EXPECT_EQ(TraceWriter::Fields(LevelStarted(0, 40, 0.1f)).dump(),
              R"({"LevelIndex":0,"RequiredProgress":40,"Difficulty":0.1})");
    EXPECT_EQ(TraceWriter::Fields(LevelFinished(1, LevelResult::Exited, 3)).dump(),
              R"({"LevelIndex":1,"LevelResult":"Exited","TotalScore":3})");
    EXPECT_EQ(TraceWriter::Fields(ScoreAdded(5, 9, glm::vec3(0))).dump(),
              R"({"Score":5,"TotalScore":9,"SourcePosition":[0.0,0.0,0.0]})");
    EXPECT_EQ(TraceWriter::Fields(AdFinished(AdType::Rewarded, AdResult::Watched, "Revive")).dump(),
              R"({"AdType":"Rewarded","AdResult":"Watched","SourceId":"Revive"})");
    EXPECT_EQ(TraceWriter::Fields(AnalyticsParameterRegistered("level", [] { return std::string("3"); })).dump(),
              R"({"Name":"level"})")
        << "functions are left out";
    const LevelStartRequested inner(2);
    EXPECT_EQ(TraceWriter::Fields(EventProcessed(&inner)).dump(),
              R"({"InnerEvent":"LevelStartRequested"})");
}

class CollectibleRecordTest : public testsupport::EngineFixture {};

TEST_F(CollectibleRecordTest, CollectibleIdIsTheTemplateNameReadWhenAsked) {
    Load([](platform::Scene&) {});
    platform::GameObject& hat = platform::Templates::Create("Hat");
    hat.AddComponent<Collectible>().type = CollectibleType::Currency;
    platform::GameObject& copy = scene().Instantiate(hat);
    const CollectibleUnlocked record(platform::Handle<Collectible>(copy.GetComponent<Collectible>()));
    EXPECT_EQ(copy.name(), "Hat(Clone)");
    EXPECT_EQ(record.CollectibleId(), "Hat");
    EXPECT_EQ(record.CollectibleType(), CollectibleType::Currency);
    copy.SetName("Cap(Clone)(Clone)");
    EXPECT_EQ(record.CollectibleId(), "Cap");
    EXPECT_EQ(app::TraceWriter::Fields(record).dump(), R"({"Collectible":"Cap"})");
}

}  // namespace
}  // namespace sr
