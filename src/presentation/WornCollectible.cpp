/*
 * Keeps a clone of the featured item's template in step with the saved choice. Start and both
 * event handlers lead to Refresh, which compares the wanted id with wornId_ and the live copy, and
 * rebuilds only on a difference. TakeOff clears worn and wornId_ together and the end of Refresh
 * sets them together, so they describe the same copy.
 */
#include "presentation/WornCollectible.h"

#include <stdexcept>

#include "foundation/events/FoundationRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/ItemFeaturedSavable.h"
#include "meta/collection/Collectible.h"
#include "meta/collection/Collection.h"
#include "meta/collection/Wearable.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace sr {
namespace {

// Null covers both an unknown id and a collection that cannot be had, so Refresh needs a single
// check for nothing to wear.
const Collectible* FindCollectible(const std::string& id) {
    const Collection<>* collection = nullptr;
    try {
        collection = Collection<>::Instance();
    } catch (const std::logic_error&) {
        return nullptr;
    }
    if (collection == nullptr) return nullptr;
    for (const platform::Handle<Collectible>& entry : collection->Collectibles()) {
        const Collectible* collectible = entry.Get();
        if (collectible != nullptr && collectible->UniqueId() == id) return collectible;
    }
    return nullptr;
}

}  // namespace

void WornCollectible::Awake() {
    subscriptions_.Add<&WornCollectible::OnCurrencyItemChanged>(this);
    subscriptions_.Add<&WornCollectible::OnSavableChanged>(this);
}

void WornCollectible::Start() {
    started_ = true;
    Refresh();
}

void WornCollectible::OnCurrencyItemChanged(const CurrencyItemChanged&) { Refresh(); }

void WornCollectible::OnSavableChanged(const SavableChanged&) {
    // Before the first frame the scene is still being built; Start wears.
    if (started_) Refresh();
}

// The pointer is read before the handle is cleared, and both fields are emptied before the
// destroy, so code run by it already finds nothing worn.
void WornCollectible::TakeOff() {
    wornId_.clear();
    platform::GameObject* copy = worn.Get();
    worn = nullptr;
    if (copy != nullptr && copy->scene() != nullptr) copy->scene()->DestroyImmediate(*copy);
}

void WornCollectible::Refresh() {
    const std::string id = GameState::Default().Get<ItemFeaturedSavable>().Value();
    const Collectible* item = FindCollectible(id);
    const bool wear = item != nullptr && item->IsUnlocked();
    // The id alone is not enough: if the copy was destroyed elsewhere, the id still matches but
    // the item must be put on again.
    if (wear && id == wornId_ && worn.Get() != nullptr) return;
    // Clears an id left behind by a copy that was destroyed elsewhere.
    if (!wear && worn.Get() == nullptr) {
        wornId_.clear();
        return;
    }
    TakeOff();
    if (!wear) return;
    platform::Scene* scene = gameObject().scene();
    if (scene == nullptr) return;

    const Wearable* wearable = item->gameObject().GetComponent<Wearable>();
    platform::Transform* anchor = character.Get() != nullptr ? character.Get() : &transform();
    if (wearable != nullptr && wearable->wornOn == WornOn::Cart) {
        if (cart.Get() != nullptr) {
            anchor = cart.Get();
        } else {
            platform::Log::Warning("[WornCollectible] No cart anchor is set; \"" + id + "\" goes on the character");
        }
    }
    platform::GameObject& copy = scene->Instantiate(item->gameObject(), anchor);
    // The pose set here replaces the one cloned from the template; glm::quat takes w first, so
    // this is no rotation.
    copy.transform().SetLocalPosition(wearable != nullptr ? wearable->offset : glm::vec3(0.0f));
    copy.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    worn = &copy;
    wornId_ = id;
}

}  // namespace sr
