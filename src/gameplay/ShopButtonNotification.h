#pragma once

#include <vector>

#include "foundation/core/IntVariable.h"
#include "foundation/events/Subscriptions.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace sr {

class Collectible;
class CollectionElementFeatured;

// The badge on the shop's collection button: shown exactly when the
// currency reaches the price of a collectible (currencyCost) and some
// Currency collectible is still locked. Checked on the first frame and on
// every CollectionElementFeatured.
class ShopButtonNotification final : public platform::Cloneable<ShopButtonNotification> {
public:
    // Editor-set: the currency a collectible costs.
    platform::Handle<IntVariable> currencyCost;
    // Editor-set: the badge object, activated and deactivated here.
    platform::Handle<platform::GameObject> notification;
    // The locked Currency collectibles found by the last CheckUnlocable.
    std::vector<platform::Handle<Collectible>> unlockableCollectibles;

    // Shows the badge when the currency is at least currencyCost's value and
    // CheckUnlocable() holds (tested only when the currency suffices); hides
    // it otherwise. Without currencyCost the badge stays hidden (warned once).
    void CheckCurrency();
    // Recomputes unlockableCollectibles from the collection; false when
    // there is no collection (or more than one) or the list is empty.
    bool CheckUnlocable();

    // Subscribes to CollectionElementFeatured.
    void Awake() override;
    // CheckCurrency() on the first frame.
    void Start() override;

    // CheckCurrency().
    void OnCollectionElementFeatured(const CollectionElementFeatured& record);

private:
    bool warnedNoCost_ = false;
    Subscriptions subscriptions_;
};

}  // namespace sr
