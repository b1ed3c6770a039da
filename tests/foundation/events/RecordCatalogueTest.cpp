/*
 * Pins record types as the outside sees them: names, fields, computed values, analytics marks and
 * the JSON written to traces. kCatalogue states each type as a row of plain text, and ShapeSink
 * turns a blank record into the same notation, so the two compare as strings. The names are
 * matched against the registered ones in both directions, and analytics parameters are checked to
 * refer to values the record hands out. The other tests take single records and look at what they
 * compute, write to the preference store or put into a trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "app/TraceWriter.h"
#include "foundation/events/Records.h"
#include "meta/collection/Collectible.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

TEST(RecordCatalogue, DisplayIndexIsOneBased) {
    // Level indexes count from 0, so index 0 is displayed as 1 and index 4 below as 5.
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
        // 7 is none of the expected values and -1 is what a missing key would give, so both a
        // write that did not happen and a removed key show up.
        store.SetInt("showed", 7);
        // The constructor itself does the write, 0 for Completed and 1 for the other two results.
        // Building one of these records just to look at it therefore changes the stored value.
        LevelFinished record(2, c.result, 10);
        EXPECT_EQ(store.GetInt("showed", -1), c.showed) << ToString(c.result);
    }
}

TEST(RecordCatalogue, AnalyticsMarksAreReadableAtRunTime) {
    const LevelFinished finished(0, LevelResult::Completed, 5);
    // Read through the base class, as code that handles records of unknown type has to do.
    const AbstractEvent& erased = finished;
    ASSERT_TRUE(erased.Analytics().isEvent);
    ASSERT_EQ(erased.Analytics().parameters.size(), 3u);
    EXPECT_EQ(erased.Analytics().parameters[1], "LevelResult");
    EXPECT_TRUE(ReviveUsed().Analytics().isEvent);
    // A record can be an event without parameters, which is not the same as carrying no event
    // mark, as LevelStartRequested shows below.
    EXPECT_TRUE(ReviveUsed().Analytics().parameters.empty());
    EXPECT_FALSE(LevelStartRequested(0).Analytics().isEvent);
}

// The catalogue as traces and analytics know it. A field is "Name:Kind", Kind
// being the FieldSink call it is traced by; computed values are what
// VisitComputed hands. A record type, field or mark that changes must change
// here too: traces and stored analytics are read by tools outside the game.
struct CatalogueEntry {
    // Builds a record of the type with every field value-initialised.
    std::unique_ptr<AbstractEvent> (*make)();
    // Has to equal both TypeName() and the registered name, upper and lower case included.
    std::string_view type;
    // Entries stand in the order VisitFields hands them, one space apart, as in "Total:Int" or
    // "Value:Int Type:Enum". Swapping two fields in a record breaks the match just as renaming one
    // does.
    std::string_view fields;
    bool analyticsEvent;
    // Names without kinds, one space apart, in the order of Analytics().parameters. It stays empty
    // for a record that is not an event.
    std::string_view parameters;
    // Same notation as the fields, and kept apart from them because a trace writes the fields
    // alone. In this table only CollectibleUnlocked has computed values.
    std::string_view computed;
};

// One instance for each record type gives every row the same kind of function pointer, although
// the records' constructors take different arguments.
template <class R>
std::unique_ptr<AbstractEvent> Blank() {
    return std::make_unique<R>(R::MakeBlank());
}

// The order of the rows is free, since names are compared through sets. A record type added to the
// registry needs a row here, and one taken out must lose its row, or the catalogue tests fail.
constexpr CatalogueEntry kCatalogue[] = {
    {&Blank<LevelStartRequested>, "LevelStartRequested", "Index:Int", false, "", ""},
    {&Blank<LevelStarted>, "LevelStarted", "LevelIndex:Int RequiredProgress:Int Difficulty:Float", true, "LevelIndex", ""},
    {&Blank<LevelSpawned>, "LevelSpawned", "CustomLevel:Reference", false, "", ""},
    {&Blank<LevelProgressAdded>, "LevelProgressAdded", "Progress:Int TotalProgress:Int RequiredProgress:Int", false, "", ""},
    {&Blank<ScoreAdded>, "ScoreAdded", "Score:Int TotalScore:Int SourcePosition:Vector3", false, "", ""},
    {&Blank<LevelFinished>, "LevelFinished", "LevelIndex:Int LevelResult:Enum TotalScore:Int", true, "LevelIndex LevelResult TotalScore", ""},
    {&Blank<PauseToggled>, "PauseToggled", "IsPaused:Bool", false, "", ""},
    {&Blank<ReviveUsed>, "ReviveUsed", "", true, "", ""},
    {&Blank<ReviveDeclined>, "ReviveDeclined", "", true, "", ""},
    {&Blank<LevelSummaryStarted>, "LevelSummaryStarted", "", false, "", ""},
    {&Blank<LevelSummaryFinished>, "LevelSummaryFinished", "", false, "", ""},
    {&Blank<LevelTransitionStarted>, "LevelTransitionStarted", "", false, "", ""},
    {&Blank<LevelTransitionFinished>, "LevelTransitionFinished", "", false, "", ""},
    {&Blank<LevelCleared>, "LevelCleared", "", false, "", ""},
    {&Blank<GetEnoughItemsForNextLevel>, "GetEnoughItemsForNextLevel", "", false, "", ""},
    {&Blank<PickupCollectionUpdated>, "PickupCollectionUpdated", "Type:Enum Pickup:Reference", false, "", ""},
    {&Blank<AddProgress>, "AddProgress", "Value:Int", false, "", ""},
    {&Blank<CartFull>, "CartFull", "", false, "", ""},
    {&Blank<CartNotFull>, "CartNotFull", "", false, "", ""},
    {&Blank<ContentsOfCart>, "ContentsOfCart", "", false, "", ""},
    {&Blank<BaseVisited>, "BaseVisited", "Container:Reference", false, "", ""},
    {&Blank<BaseExit>, "BaseExit", "Container:Reference", false, "", ""},
    {&Blank<GetCurrencyFromPack>, "GetCurrencyFromPack", "Value:Int Type:Enum", false, "", ""},
    {&Blank<AddEnergy>, "AddEnergy", "", false, "", ""},
    {&Blank<AddCapacity>, "AddCapacity", "", false, "", ""},
    {&Blank<AddSpeed>, "AddSpeed", "", false, "", ""},
    {&Blank<RunTakingsChanged>, "RunTakingsChanged", "Total:Int", false, "", ""},
    {&Blank<FirstLevelHintChanged>, "FirstLevelHintChanged", "Step:String", false, "", ""},
    {&Blank<EscapeClicked>, "EscapeClicked", "", false, "", ""},
    {&Blank<BackToHomeRequested>, "BackToHomeRequested", "", false, "", ""},
    {&Blank<SettingsPanelRequested>, "SettingsPanelRequested", "", false, "", ""},
    {&Blank<CollectionPanelRequested>, "CollectionPanelRequested", "", true, "", ""},
    {&Blank<DeveloperPanelRequested>, "DeveloperPanelRequested", "", false, "", ""},
    {&Blank<BackpackRoomRequested>, "BackpackRoomRequested", "", false, "", ""},
    {&Blank<BackpackContentChanged>, "BackpackContentChanged", "ItemCount:Int TakenCells:Int", false, "", ""},
    {&Blank<PolicyAccepted>, "PolicyAccepted", "", false, "", ""},
    {&Blank<RewardPanelRequested>, "RewardPanelRequested", "", false, "", ""},
    {&Blank<ComboMultiplierChanged>, "ComboMultiplierChanged", "ComboMultiplier:Int", true, "ComboMultiplier", ""},
    {&Blank<CollectibleUnlocked>, "CollectibleUnlocked", "Collectible:Reference",
     true, "CollectibleId CollectibleType", "CollectibleId:String CollectibleType:Enum"},
    {&Blank<CollectionElementFeatured>, "CollectionElementFeatured", "Collectible:Reference", false, "", ""},
    {&Blank<CollectionSectionChanged>, "CollectionSectionChanged", "Type:Enum", false, "", ""},
    {&Blank<CurrencyItemChanged>, "CurrencyItemChanged", "UniqueId:String", false, "", ""},
    {&Blank<VibrationRequested>, "VibrationRequested", "VibrationType:Enum", false, "", ""},
    {&Blank<CameraShakeRequested>, "CameraShakeRequested", "Intensity:Float", false, "", ""},
    {&Blank<CameraBlinkRequested>, "CameraBlinkRequested", "", false, "", ""},
    {&Blank<ReferenceResolutionChanged>, "ReferenceResolutionChanged", "", false, "", ""},
    {&Blank<LocalizationChanged>, "LocalizationChanged", "", false, "", ""},
    {&Blank<TapDetected>, "TapDetected", "Position:Vector2 IsOverUI:Bool", false, "", ""},
    {&Blank<HoldStartDetected>, "HoldStartDetected", "Position:Vector2 IsOverUI:Bool", false, "", ""},
    {&Blank<HoldEndDetected>, "HoldEndDetected", "Position:Vector2 Duration:Float IsOverUI:Bool", false, "", ""},
    {&Blank<SwipeStartDetected>, "SwipeStartDetected", "Position:Vector2 IsOverUI:Bool", false, "", ""},
    {&Blank<SwipeEndDetected>, "SwipeEndDetected", "Direction:Enum StartPosition:Vector2 EndPosition:Vector2 IsOverUI:Bool", false, "", ""},
    {&Blank<AdRequested>, "AdRequested", "AdType:Enum SourceId:String", true, "AdType SourceId", ""},
    {&Blank<AdStarted>, "AdStarted", "", false, "", ""},
    {&Blank<AdFinished>, "AdFinished", "AdType:Enum AdResult:Enum SourceId:String", true, "AdType AdResult SourceId", ""},
    {&Blank<AdLureShown>, "AdLureShown", "SourceId:String", true, "SourceId", ""},
    {&Blank<AnalyticsParameterRegistered>, "AnalyticsParameterRegistered", "Name:String", false, "", ""},
    {&Blank<AnalyticsEventInvoked>, "AnalyticsEventInvoked", "EventId:String Parameters:StringMap", false, "", ""},
    {&Blank<DailyActivityDetected>, "DailyActivityDetected", "IsFirstDailySession:Bool ConsecutiveDaysCount:Int",
     true, "IsFirstDailySession ConsecutiveDaysCount", ""},
    {&Blank<RatingSubmitted>, "RatingSubmitted", "Rating:Int", true, "Rating", ""},
    {&Blank<PrefsChanged>, "PrefsChanged", "", false, "", ""},
    {&Blank<SavableChanged>, "SavableChanged", "Savable:Reference", false, "", ""},
    {&Blank<EventProcessed>, "EventProcessed", "InnerEvent:Record", false, "", ""},
};

// Writes down the name and kind of every field it is handed.
class ShapeSink final : public FieldSink {
public:
    // Grows with each visit and is never cleared. A fresh sink therefore gives one list, and a
    // sink used for two visits gives both lists joined.
    std::string shape;

    // In this and the other overrides the value is dropped and only the name and the kind of call
    // are kept, which is why blank records are enough.
    void Int(std::string_view name, std::int64_t) override { Add(name, "Int"); }
    void Float(std::string_view name, float) override { Add(name, "Float"); }
    void Bool(std::string_view name, bool) override { Add(name, "Bool"); }
    void String(std::string_view name, std::string_view) override { Add(name, "String"); }
    void Enum(std::string_view name, std::string_view) override { Add(name, "Enum"); }
    void Vector2(std::string_view name, glm::vec2) override { Add(name, "Vector2"); }
    void Vector3(std::string_view name, glm::vec3) override { Add(name, "Vector3"); }
    void Reference(std::string_view name, std::string_view, bool) override { Add(name, "Reference"); }
    // The pointer is not followed, so a blank EventProcessed needs no inner record.
    void Record(std::string_view name, const AbstractEvent*) override { Add(name, "Record"); }
    void StringMap(std::string_view name, const std::map<std::string, std::string>&) override {
        Add(name, "StringMap");
    }

private:
    void Add(std::string_view name, std::string_view kind) {
        // The space goes in front of each entry but the first, so nothing trails at the end and
        // the whole string can be compared.
        if (!shape.empty()) shape += ' ';
        shape.append(name).append(":").append(kind);
    }
};

// Uses the separator of the catalogue's parameters column; no names give an empty string, which
// matches an empty column.
std::string Joined(std::span<const std::string_view> names) {
    std::string text;
    for (const std::string_view name : names) text.append(text.empty() ? "" : " ").append(name);
    return text;
}

TEST(RecordCatalogue, EveryRecordTypeIsRegisteredAndEveryRegisteredTypeIsCatalogued) {
    std::set<std::string_view> catalogued;
    for (const auto& entry : kCatalogue) {
        // insert returns false in second when the name is already there, so a repeated row is
        // reported by name instead of vanishing in the set.
        EXPECT_TRUE(catalogued.insert(entry.type).second) << entry.type << " is catalogued twice";
        EXPECT_TRUE(IsRecordTypeName(entry.type)) << entry.type << " is not registered";
    }
    std::set<std::string_view> registered;
    // The other direction: a type that is registered but has no row is reported here, which the
    // loop over the catalogue could not notice.
    for (const std::string_view name : RecordTypeNames()) {
        EXPECT_TRUE(registered.insert(name).second) << name << " is registered twice";
        EXPECT_TRUE(catalogued.contains(name)) << name << " is registered but not catalogued";
    }
    // The sets would hide a wrong order, so it is checked on the list itself. begin and end come
    // from two separate calls, so RecordTypeNames has to refer to one stored list and not return a
    // fresh copy each time.
    EXPECT_TRUE(std::is_sorted(RecordTypeNames().begin(), RecordTypeNames().end()));
    EXPECT_EQ(RecordTypeNames().size(), std::size(kCatalogue));
    // The lookup minds the case, since the registered name is "LevelStarted".
    EXPECT_FALSE(IsRecordTypeName("levelstarted"));
}

TEST(RecordCatalogue, EveryRecordTypeHasTheCataloguedFieldsAndMarks) {
    for (const auto& entry : kCatalogue) {
        SCOPED_TRACE(entry.type);
        const auto record = entry.make();
        // Also catches a row that pairs the Blank of one type with the name of another.
        EXPECT_EQ(record->TypeName(), entry.type);
        ShapeSink fields;
        record->VisitFields(fields);
        EXPECT_EQ(fields.shape, entry.fields);
        // A second sink, so that a field turned into a computed value shows up as a difference in
        // both columns.
        ShapeSink computed;
        record->VisitComputed(computed);
        EXPECT_EQ(computed.shape, entry.computed);
        EXPECT_EQ(record->Analytics().isEvent, entry.analyticsEvent);
        // Compared as one string, so a changed order of the parameters fails as well as a missing
        // one.
        EXPECT_EQ(Joined(record->Analytics().parameters), entry.parameters);
    }
}

TEST(RecordCatalogue, AnalyticsParametersNameFieldsOrComputedValues) {
    for (const auto& entry : kCatalogue) {
        const std::string_view type = entry.type;
        const auto record = entry.make();
        ShapeSink values;
        // One sink for both visits, because a parameter may name a field or a computed value.
        // CollectibleUnlocked relies on this: CollectibleId and CollectibleType are both computed.
        record->VisitFields(values);
        record->VisitComputed(values);
        // With a space added at both ends, each name has a space before it and a colon behind it.
        // Searching for " Type:" then does not match the tail of "CollectibleType:Enum".
        const std::string shape = " " + values.shape + " ";
        for (const std::string_view parameter : record->Analytics().parameters) {
            EXPECT_NE(shape.find(" " + std::string(parameter) + ":"), std::string::npos) << type << "." << parameter;
        }
        // Parameters on a record without the event mark would be a contradiction, so the list must
        // be empty there.
        if (!record->Analytics().isEvent) EXPECT_TRUE(record->Analytics().parameters.empty()) << type;
    }
}

TEST(RecordCatalogue, TraceFieldsUseTheFieldNamesAndJsonKinds) {
    using app::TraceWriter;
    // The float has to be written in its own short form. Widened to double first, 0.1f would print
    // as 0.10000000149011612.
    EXPECT_EQ(TraceWriter::Fields(LevelStarted(0, 40, 0.1f)).dump(),
              R"({"LevelIndex":0,"RequiredProgress":40,"Difficulty":0.1})");
    // The result is traced by its name and not by its number, 2, so the text matches the names the
    // enum tests pin.
    EXPECT_EQ(TraceWriter::Fields(LevelFinished(1, LevelResult::Exited, 3)).dump(),
              R"({"LevelIndex":1,"LevelResult":"Exited","TotalScore":3})");
    // A vector becomes an array of floats that keep their ".0", while Int fields such as Score are
    // written without one.
    EXPECT_EQ(TraceWriter::Fields(ScoreAdded(5, 9, glm::vec3(0))).dump(),
              R"({"Score":5,"TotalScore":9,"SourcePosition":[0.0,0.0,0.0]})");
    EXPECT_EQ(TraceWriter::Fields(AdFinished(AdType::Rewarded, AdResult::Watched, "Revive")).dump(),
              R"({"AdType":"Rewarded","AdResult":"Watched","SourceId":"Revive"})");
    EXPECT_EQ(TraceWriter::Fields(AnalyticsParameterRegistered("level", [] { return std::string("3"); })).dump(),
              R"({"Name":"level"})")
        << "functions are left out";
    // A named variable, because EventProcessed takes its address. Only the type name of the inner
    // record reaches the trace; its index, 2, does not.
    const LevelStartRequested inner(2);
    EXPECT_EQ(TraceWriter::Fields(EventProcessed(&inner)).dump(),
              R"({"InnerEvent":"LevelStartRequested"})");
}

// Needs the engine fixture, because a Collectible is a component and lives on a game object.
class CollectibleRecordTest : public testsupport::EngineFixture {};

TEST_F(CollectibleRecordTest, CollectibleIdIsTheTemplateNameReadWhenAsked) {
    // The scene stays empty; it is needed only as the place where the template is instantiated.
    Load([](platform::Scene&) {});
    platform::GameObject& hat = platform::Templates::Create("Hat");
    // Set on the template before it is copied, so the Currency read through the record below shows
    // that the copy carries it.
    hat.AddComponent<Collectible>().type = CollectibleType::Currency;
    platform::GameObject& copy = scene().Instantiate(hat);
    const CollectibleUnlocked record(platform::Handle<Collectible>(copy.GetComponent<Collectible>()));
    EXPECT_EQ(copy.name(), "Hat(Clone)");
    // The object is named "Hat(Clone)", but the id leaves the suffix out and so gives the
    // template's name.
    EXPECT_EQ(record.CollectibleId(), "Hat");
    EXPECT_EQ(record.CollectibleType(), CollectibleType::Currency);
    // Renamed after the record was built: the id follows, so it is worked out at each call and not
    // stored. Repeated suffixes all go, and "Cap(Clone)(Clone)" gives "Cap".
    copy.SetName("Cap(Clone)(Clone)");
    EXPECT_EQ(record.CollectibleId(), "Cap");
    // The reference is written under the same stripped name. The computed CollectibleId and
    // CollectibleType stay out of the trace, although analytics uses them.
    EXPECT_EQ(app::TraceWriter::Fields(record).dump(), R"({"Collectible":"Cap"})");
}

}  // namespace
}  // namespace sr
