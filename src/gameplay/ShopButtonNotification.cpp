#include "gameplay/ShopButtonNotification.h"

#include <stdexcept>

#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "meta/collection/Collectible.h"
#include "meta/collection/Collection.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void ShopButtonNotification::Awake() { subscriptions_.Add<&ShopButtonNotification::OnCollectionElementFeatured>(this); }

void ShopButtonNotification::Start() { CheckCurrency(); }

void ShopButtonNotification::OnCollectionElementFeatured(const CollectionElementFeatured&) { CheckCurrency(); }

void ShopButtonNotification::CheckCurrency() {
    bool show = false;
    if (const IntVariable* cost = currencyCost.Get()) {
        show = GameState::Default().Get<CurrencySavable>().Value() >= cost->Value && CheckUnlocable();
    } else if (!warnedNoCost_) {
        warnedNoCost_ = true;
        platform::Log::Warning("[ShopButtonNotification] No currencyCost is set; the badge stays hidden");
    }
    if (platform::GameObject* badge = notification.Get()) badge->SetActive(show);
}

bool ShopButtonNotification::CheckUnlocable() {
    const Collection<>* collection = nullptr;
    try {
        collection = Collection<>::Instance();
    } catch (const std::logic_error&) {
        platform::Log::Warning("[ShopButtonNotification] The resources hold more than one collection");
        return false;
    }
    if (collection == nullptr) return false;
    unlockableCollectibles.clear();
    for (const platform::Handle<Collectible>& entry : collection->Collectibles()) {
        const Collectible* collectible = entry.Get();
        if (collectible != nullptr && collectible->Type() == CollectibleType::Currency && !collectible->IsUnlocked()) {
            unlockableCollectibles.push_back(entry);
        }
    }
    return !unlockableCollectibles.empty();
}

}  // namespace sr
