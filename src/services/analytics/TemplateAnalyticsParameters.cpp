#include "services/analytics/TemplateAnalyticsParameters.h"

#include <cmath>
#include <limits>

#include "foundation/core/Culture.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "meta/collection/Collection.h"

namespace sr {

void TemplateAnalyticsParameters::Awake() {
    const Collection<>* collection = Collection<>::Instance();
    collectionExists_ = collection != nullptr;
    if (!collectionExists_) return;
    for (const platform::Handle<Collectible>& collectible : collection->Collectibles()) {
        const Collectible* item = collectible.Get();
        if (item != nullptr && item->Type() != CollectibleType::None) unlocks.push_back(collectible);
    }
}

void TemplateAnalyticsParameters::Start() {
    AnalyticsParameterRegistered::Raise(
        "Currency", [] { return std::to_string(GameState::Default().Get<CurrencySavable>().Value()); });
    AnalyticsParameterRegistered::Raise(
        "LevelIndex", [] { return std::to_string(GameState::Default().Get<LevelIndexSavable>().Value()); });
    if (!collectionExists_) return;
    // The list, not this component: an event reported while the scene is
    // torn down may outlive it. The collectibles are templates and stay.
    AnalyticsParameterRegistered::Raise("UnlockProgress", [list = unlocks] { return UnlockProgressOf(list); });
}

std::string TemplateAnalyticsParameters::CalculateUnlockProgress() const { return UnlockProgressOf(unlocks); }

std::string TemplateAnalyticsParameters::UnlockProgressOf(const std::vector<platform::Handle<Collectible>>& unlocks) {
    int unlocked = 0;
    for (const platform::Handle<Collectible>& collectible : unlocks) {
        const Collectible* item = collectible.Get();
        if (item != nullptr && item->IsUnlocked()) ++unlocked;
    }
    // An empty list is 0 / 0, whose float quotient is NaN: the text says so.
    const float share = static_cast<float>(unlocked) / static_cast<float>(unlocks.size());
    return Culture::Invariant().FormatNumber(share, 2);
}

}  // namespace sr
