/*
 * Decides whether the badge shows by weighing the stored currency against the cost and then
 * searching for locked collectibles. Start and each CollectionElementFeatured repeat the whole
 * check, so a change of currency alone does not update the badge.
 */
#include "gameplay/ShopButtonNotification.h"

#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "meta/collection/Collectible.h"
#include "meta/collection/CollectionLookup.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void ShopButtonNotification::Awake() { subscriptions_.Add<&ShopButtonNotification::OnCollectionElementFeatured>(this); }

void ShopButtonNotification::Start() { CheckCurrency(); }

void ShopButtonNotification::OnCollectionElementFeatured(const CollectionElementFeatured&) { CheckCurrency(); }

void ShopButtonNotification::CheckCurrency() {
    bool show = false;
    if (const IntVariable* cost = currencyCost.Get()) {
        // The order of the two tests matters: when the currency falls short, CheckUnlocable does
        // not run and unlockableCollectibles keeps the result of an earlier check.
        show = GameState::Default().Get<CurrencySavable>().Value() >= cost->Value && CheckUnlocable();
    } else if (!warnedNoCost_) {
        warnedNoCost_ = true;
        platform::Log::Warning("[ShopButtonNotification] No currencyCost is set; the badge stays hidden");
    }
    if (platform::GameObject* badge = notification.Get()) badge->SetActive(show);
}

bool ShopButtonNotification::CheckUnlocable() {
    unlockableCollectibles =
        CollectiblesOfType(FindCollection("[ShopButtonNotification]"), CollectibleType::Currency, true);
    return !unlockableCollectibles.empty();
}

}  // namespace sr
