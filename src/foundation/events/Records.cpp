// The parts of record types that need more than their own header: the side
// effect of building a LevelFinished and the fields read off carried objects.

#include "foundation/events/Records.h"

#include <algorithm>

#include "foundation/events/FoundationRecords.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/Savable.h"
#include "foundation/events/CollectibleIdentity.h"
#include "platform/prefs/PreferenceStore.h"

namespace sr {

LevelFinished::LevelFinished(int levelIndex, sr::LevelResult levelResult, int totalScore)
    : LevelIndex(levelIndex), LevelResult(levelResult), TotalScore(totalScore) {
    // The level panel reads this key to know whether the last level ended
    // without completion; it goes straight to the store, announcing nothing.
    auto& store = platform::PreferenceStore::Current();
    store.SetInt("showed", 1);
    if (levelResult == sr::LevelResult::Completed) store.SetInt("showed", 0);
}

std::string CollectibleUnlocked::CollectibleId() const { return CollectibleIdentity::UniqueIdOf(Collectible.Name()); }

sr::CollectibleType CollectibleUnlocked::CollectibleType() const {
    return CollectibleIdentity::TypeOf(platform::Object::Find(Collectible.Ref()));
}

void CollectibleUnlocked::VisitFields(FieldSink& sink) const {
    sink.Reference("Collectible", CollectibleIdentity::UniqueIdOf(Collectible.Name()), Collectible.Alive());
}

void CollectibleUnlocked::VisitComputed(FieldSink& sink) const {
    sink.String("CollectibleId", CollectibleId());
    sink.Enum("CollectibleType", ToString(CollectibleType()));
}

void CollectionElementFeatured::VisitFields(FieldSink& sink) const {
    sink.Reference("Collectible", CollectibleIdentity::UniqueIdOf(Collectible.Name()), Collectible.Alive());
}

void SavableChanged::VisitFields(FieldSink& sink) const {
    sink.Reference("Savable", Savable ? Savable->ClassName() : std::string_view{}, Savable != nullptr);
}

namespace {
constexpr std::string_view kRecordTypeNames[] = {
    "LevelStartRequested",
    "LevelStarted",
    "LevelSpawned",
    "LevelProgressAdded",
    "ScoreAdded",
    "LevelFinished",
    "PauseToggled",
    "ReviveUsed",
    "ReviveDeclined",
    "LevelSummaryStarted",
    "LevelSummaryFinished",
    "LevelTransitionStarted",
    "LevelTransitionFinished",
    "LevelCleared",
    "GetEnoughItemsForNextLevel",
    "PickupCollectionUpdated",
    "AddProgress",
    "CartFull",
    "CartNotFull",
    "ContentsOfCart",
    "BaseVisited",
    "BaseExit",
    "GetCurrencyFromPack",
    "AddEnergy",
    "AddCapacity",
    "AddSpeed",
    "EscapeClicked",
    "BackToHomeRequested",
    "SettingsPanelRequested",
    "CollectionPanelRequested",
    "DeveloperPanelRequested",
    "PolicyAccepted",
    "RewardPanelRequested",
    "ComboMultiplierChanged",
    "CollectibleUnlocked",
    "CollectionElementFeatured",
    "CollectionSectionChanged",
    "CurrencyItemChanged",
    "VibrationRequested",
    "CameraShakeRequested",
    "CameraBlinkRequested",
    "ReferenceResolutionChanged",
    "LocalizationChanged",
    "TapDetected",
    "HoldStartDetected",
    "HoldEndDetected",
    "SwipeStartDetected",
    "SwipeEndDetected",
    "AdRequested",
    "AdStarted",
    "AdFinished",
    "AdLureShown",
    "AnalyticsParameterRegistered",
    "AnalyticsEventInvoked",
    "DailyActivityDetected",
    "RatingSubmitted",
    "PrefsChanged",
    "SavableChanged",
    "EventProcessed",
};
}  // namespace

std::span<const std::string_view> RecordTypeNames() { return kRecordTypeNames; }

bool IsRecordTypeName(std::string_view name) {
    return std::find(std::begin(kRecordTypeNames), std::end(kRecordTypeNames), name) != std::end(kRecordTypeNames);
}

}  // namespace sr
