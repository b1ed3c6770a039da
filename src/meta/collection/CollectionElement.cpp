/*
 * Binds a grid slot to its collectible through two records. Initialize() stores the handle, may
 * unlock the item and draws it. A tap only raises CollectionElementFeatured and the handler for
 * that record does the work, so a tap, a section change and a random unlock take the same path.
 * Each subscribed slot compares the record with its own item, which is how the old border goes off
 * as the new one comes on.
 */
#include "meta/collection/CollectionElement.h"

#include "foundation/persistence/GameState.h"
#include "foundation/persistence/ItemFeaturedSavable.h"
#include "meta/collection/Collectible.h"
#include "meta/collection/CollectionSection.h"
#include "meta/collection/UnlockRandomCollectibleButton.h"
#include "platform/scene/GameObject.h"

namespace sr {

void CollectionElement::Awake() {
    subscriptions_.Add<&CollectionElement::OnCollectionElementFeatured>(this);
    subscriptions_.Add<&CollectionElement::OnCollectibleUnlocked>(this);
}

bool CollectionElement::InHiddenSection() const {
    const CollectionSection* section = gameObject().GetComponentInParent<CollectionSection>();
    // Reads the section's own flag, so a closed panel above a selected section does not count as
    // hidden.
    return section != nullptr && !section->gameObject().activeSelf();
}

void CollectionElement::Initialize(const platform::Handle<Collectible>& item) {
    collectible = item;
    if (Collectible* c = item.Get(); isUnlocked && c != nullptr && !c->IsUnlocked()) {
        c->Unlock(false);
        // Featuring from a section nobody sees would take the border and the
        // large display away from the section that is shown.
        if (!InHiddenSection()) CollectionElementFeatured::Raise(item);
    }
    UpdatePreview();
}

void CollectionElement::UpdatePreview() {
    const Collectible* c = collectible.Get();
    if (c == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const bool unlocked = c->IsUnlocked();
    if (platform::Image* image = previewImage.Get()) {
        image->SetSprite(c->Preview());
        image->SetColor(unlocked ? glm::vec4(1.0f) : lockedColor);
    }
    if (platform::Image* lock = lockIcon.Get()) lock->gameObject().SetActive(!unlocked);
}

void CollectionElement::OnCollectionElementFeatured(const CollectionElementFeatured& record) {
    if (isFeatured) return;
    const Collectible* mine = collectible.Get();
    // A record without an item matches no slot, so a grid slot that receives one turns its border
    // off.
    const bool match = mine != nullptr && record.Collectible.Get() == mine;
    platform::Image* border = featuredBorder.Get();
    // During a random unlock the same item may be highlighted twice running,
    // and the result must still be stored.
    if (match && border != nullptr && border->enabled() && !UnlockRandomCollectibleButton::isBlock) return;
    // A slot without a border does not take the return just above, so it stores its item each time
    // that item is featured while unlocked.
    if (border != nullptr) border->SetEnabled(match);
    if (match && mine->IsUnlocked()) {
        const std::string id = mine->UniqueId();
        GameState::Default().Get<ItemFeaturedSavable>().SetValue(id);
        CurrencyItemChanged::Raise(id);
    }
}

void CollectionElement::OnCollectibleUnlocked(const CollectibleUnlocked&) { UpdatePreview(); }

void CollectionElement::OnPointerClick(const platform::PointerEventData&) {
    if (collectible.Get() != nullptr) CollectionElementFeatured::Raise(collectible);
}

}  // namespace sr
