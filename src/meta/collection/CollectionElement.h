#pragma once

#include <glm/vec4.hpp>

#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerClickHandler.h"

namespace sr {

class Collectible;

// One slot of the collection grid, or (isFeatured) the large display of the
// featured item. Shows its item's preview, tinted lockedColor with the lock
// icon while the item is locked, and its border while the item is featured.
// A tap features the item; featuring an unlocked item makes it the player's
// selected item (ItemFeaturedSavable, then CurrencyItemChanged).
//
// A free slot (isUnlocked) unlocks its item silently when it is filled and
// features it, unless the slot's section is not the one shown: then the
// item is unlocked but the featured item stays where it is.
//
// Scene building: set previewImage, lockIcon, featuredBorder (any may be
// left empty), lockedColor, isFeatured and isUnlocked before activation; the
// object needs an area the ray cast hits (a graphic on it or a child).
class CollectionElement final : public platform::Cloneable<CollectionElement>, public platform::PointerClickHandler {
public:
    platform::Handle<platform::Image> previewImage;
    // Shown (its object active) exactly while the item is locked.
    platform::Handle<platform::Image> lockIcon;
    glm::vec4 lockedColor{0.3f, 0.3f, 0.35f, 1.0f};
    // Enabled exactly while this slot's item is featured.
    platform::Handle<platform::Image> featuredBorder;
    bool isFeatured = false;
    bool isUnlocked = false;
    // The item in this slot; empty for an empty slot.
    platform::Handle<Collectible> collectible;

    // Listens to CollectionElementFeatured and CollectibleUnlocked.
    void Awake() override;

    // Puts `item` (empty: none) in the slot, unlocking a free slot's item,
    // then UpdatePreview().
    void Initialize(const platform::Handle<Collectible>& item);
    // No item: the element deactivates. Otherwise it is active with the
    // item's preview, white when unlocked, else lockedColor with the lock icon.
    void UpdatePreview();

    // Moves the border; stores the selection when the item is unlocked. The
    // large display ignores it (its panel updates it).
    void OnCollectionElementFeatured(const CollectionElementFeatured& record);
    // UpdatePreview(), whatever was unlocked.
    void OnCollectibleUnlocked(const CollectibleUnlocked& record);
    // Features the slot's item, if any.
    void OnPointerClick(const platform::PointerEventData& event) override;

private:
    // Whether the element sits in a section that is not shown.
    bool InHiddenSection() const;

    Subscriptions subscriptions_;
};

}  // namespace sr
