/*
 * Maps class names to functions that create default-constructed savables. The table fills itself
 * with the hand-listed classes when first used, and Add can extend it afterwards; entries are not
 * replaced or removed. Reading a stored element takes its factory from BindToType, while a set
 * asks IsRegistered before a new savable joins.
 */
#include "foundation/persistence/SavableRegistry.h"

#include <functional>
#include <map>

#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/CapacitySavable.h"
#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/DeveloperModeSavable.h"
#include "foundation/persistence/EnergySavable.h"
#include "foundation/persistence/FakeAdsSavable.h"
#include "foundation/persistence/FirstLevelHintSavable.h"
#include "foundation/persistence/HighScoreSavable.h"
#include "foundation/persistence/ItemFeaturedSavable.h"
#include "foundation/persistence/LastUnlockedCollectibleSavable.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/MusicSettingSavable.h"
#include "foundation/persistence/PlayerSkeenSavable.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "foundation/persistence/RewardProgressSavable.h"
#include "foundation/persistence/SpeedSavable.h"
#include "foundation/persistence/VibrationsSettingSavable.h"
#include "platform/log/Log.h"

namespace sr {
namespace {

using SavableClasses = std::map<std::string, SavableRegistry::Factory, std::less<>>;

// ClassName() is virtual, so a throwaway T is built just to ask for it; the key is then the same
// text the writer puts in the type marker. emplace leaves an existing entry alone, so the first
// class listed under a name wins.
template <class T>
void Put(SavableClasses& classes) {
    classes.emplace(std::string(std::make_shared<T>()->ClassName()),
                    []() -> std::shared_ptr<Savable> { return std::make_shared<T>(); });
}

// Every savable class of the game, listed by hand: a stored text can create
// these and nothing else.
SavableClasses Catalogue() {
    SavableClasses classes;
    Put<MusicSettingSavable>(classes);
    Put<AudioSettingSavable>(classes);
    Put<VibrationsSettingSavable>(classes);
    Put<DeveloperModeSavable>(classes);
    Put<FakeAdsSavable>(classes);
    Put<PolicyAcceptedSavable>(classes);
    Put<LevelIndexSavable>(classes);
    Put<CurrencySavable>(classes);
    Put<EnergySavable>(classes);
    Put<CapacitySavable>(classes);
    Put<SpeedSavable>(classes);
    Put<RewardProgressSavable>(classes);
    Put<CollectionSavable>(classes);
    Put<LastUnlockedCollectibleSavable>(classes);
    Put<ItemFeaturedSavable>(classes);
    Put<HighScoreSavable>(classes);
    Put<PlayerSkeenSavable>(classes);
    Put<FirstLevelHintSavable>(classes);
    return classes;
}

SavableClasses& Registered() {
    // Built on the first call, so the catalogue is in place before any added class, even when a
    // static initialiser elsewhere registers one.
    static SavableClasses classes = Catalogue();
    return classes;
}

}  // namespace

void SavableRegistry::Add(std::string className, Factory factory) {
    SavableClasses& classes = Registered();
    // Catalogue names are already present here, so a later registration cannot take over one of
    // them.
    if (classes.find(className) != classes.end()) {
        platform::Log::Warning("[SavableRegistry] " + className +
                               " is registered already; the first class keeps the name");
        return;
    }
    classes.emplace(std::move(className), factory);
}

// The marker "CurrencySavable, StoreRun" arrives split, as typeName "CurrencySavable" and
// assemblyName "StoreRun". On null the serializer's binder throws MissingTypeException, and the
// element is left out without counting as unreadable.
SavableRegistry::Factory SavableRegistry::BindToType(std::string_view assemblyName, std::string_view typeName) {
    if (assemblyName != ModuleName) return nullptr;
    const SavableClasses& classes = Registered();
    // std::less<> lets the map compare a string_view directly, without building a std::string key.
    const auto found = classes.find(typeName);
    return found != classes.end() ? found->second : nullptr;
}

bool SavableRegistry::IsRegistered(std::string_view className) {
    const SavableClasses& classes = Registered();
    return classes.find(className) != classes.end();
}

}  // namespace sr
