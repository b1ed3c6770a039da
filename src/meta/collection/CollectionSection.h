#pragma once

#include <vector>

#include "foundation/events/CollectibleType.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sr {

template <class T>
class Collection;
class Collectible;
class CollectionElement;

// One page of the collection screen: the items of one kind in its grid of
// elements. Only the Currency page is shown when the screen is built; a tab
// (CollectionSectionChanged) shows its own page and hides the others, and a
// page that is shown features its first item.
//
// Scene building: set titleText, elements (the grid slots, in order) and
// type before activation. Items beyond the slots are not shown.
class CollectionSection final : public platform::Cloneable<CollectionSection> {
public:
    // The key of a section's title is this prefix followed by its kind's name.
    static constexpr std::string_view TitleKeyPrefix = "CollectionSection";

    platform::Handle<platform::Text> titleText;
    std::vector<platform::Handle<CollectionElement>> elements;
    CollectibleType type = CollectibleType::None;
    // The collection's items of `type`, in collection order (set by Initialize).
    std::vector<platform::Handle<Collectible>> collectibles;

    // Listens to CollectionSectionChanged.
    void Awake() override;

    // Takes the items of `type` from `collection` (none: no items), shows the
    // section only for Currency, where it features the selected item
    // (ItemFeaturedSavable) if it is among them, or nothing; localizes the
    // title and fills the slots in order.
    void Initialize(const Collection<void>* collection);
    // Shows this section and features its first item (or nothing) when the
    // record names its kind; hides it otherwise.
    void OnCollectionSectionChanged(const CollectionSectionChanged& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
