/*
 * Fills one page of the grid and decides which item is featured when the page appears.
 * Initialize() keeps the filtered list in collectibles, and later tab changes read that list
 * instead of filtering again, so it has to run before them.
 */
#include "meta/collection/CollectionSection.h"

#include <string>

#include "foundation/persistence/GameState.h"
#include "foundation/persistence/ItemFeaturedSavable.h"
#include "meta/collection/Collectible.h"
#include "meta/collection/CollectionElement.h"
#include "meta/collection/CollectionLookup.h"
#include "platform/scene/GameObject.h"
#include "services/localization/LocalizationManager.h"

namespace sr {

void CollectionSection::Awake() { subscriptions_.Add<&CollectionSection::OnCollectionSectionChanged>(this); }

void CollectionSection::Initialize(const Collection<void>* collection) {
    collectibles = CollectiblesOfType(collection, type, /*lockedOnly=*/false);

    // Visibility is settled before the slots are filled, because a free slot's
    // CollectionElement::Initialize() reads the section's active flag to decide whether to feature
    // its item.
    if (type != CollectibleType::Currency) {
        gameObject().SetActive(false);
    } else {
        gameObject().SetActive(true);
        const std::string selected = GameState::Default().Get<ItemFeaturedSavable>().Value();
        platform::Handle<Collectible> featured;
        for (const platform::Handle<Collectible>& item : collectibles) {
            // The handle is used without a check because CollectiblesOfType() leaves out those
            // that resolve to nothing.
            if (item->UniqueId() == selected) {
                featured = item;
                break;
            }
        }
        CollectionElementFeatured::Raise(featured);
    }

    if (platform::Text* title = titleText.Get()) {
        title->SetText(LocalizationManager::Localize(std::string(TitleKeyPrefix) + std::string(ToString(type))));
    }

    for (std::size_t i = 0; i < elements.size(); ++i) {
        CollectionElement* element = elements[i].Get();
        if (element == nullptr) continue;
        // With 5 slots and 3 items, slots 3 and 4 get an empty handle and deactivate themselves.
        element->Initialize(i < collectibles.size() ? collectibles[i] : platform::Handle<Collectible>());
    }
}

void CollectionSection::OnCollectionSectionChanged(const CollectionSectionChanged& record) {
    if (record.Type != type) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    CollectionElementFeatured::Raise(collectibles.empty() ? platform::Handle<Collectible>() : collectibles.front());
}

}  // namespace sr
