/*
 * Connects the screen's records to the panel's own calls. A request ends in Show(), which builds
 * the sections before the base shows the panel. While they build, the Currency section raises
 * CollectionElementFeatured, and the handler here passes the item on to the large display. Awake()
 * therefore has to run before the first Show().
 */
#include "meta/collection/CollectionPanel.h"

#include "meta/collection/CollectionElement.h"
#include "meta/collection/CollectionLookup.h"
#include "meta/collection/CollectionSection.h"
#include "meta/collection/UnlockRandomCollectibleButton.h"

namespace sr {

void CollectionPanel::Awake() {
    subscriptions_.Add<&CollectionPanel::OnBackToHomeRequested>(this);
    subscriptions_.Add<&CollectionPanel::OnCollectionPanelRequested>(this);
    subscriptions_.Add<&CollectionPanel::OnCollectionElementFeatured>(this);
    subscriptions_.Add<&CollectionPanel::OnEscapeClicked>(this);
}

void CollectionPanel::Show(bool shouldAnimate) {
    TryInitialize();
    Panel::Show(shouldAnimate);
}

void CollectionPanel::TryInitialize() {
    if (isInitialized) return;
    const Collection<void>* collection = FindCollection("[CollectionPanel]");
    for (const platform::Handle<CollectionSection>& section : sections) {
        if (CollectionSection* built = section.Get()) built->Initialize(collection);
    }
    // Set even when no collection was found: the sections were then built empty, and later
    // openings do not search again.
    isInitialized = true;
}

void CollectionPanel::OnEscapeClicked(const EscapeClicked& record) {
    // Leaving mid-unlock would hide the unlock the player is watching.
    if (UnlockRandomCollectibleButton::isBlock) return;
    Panel::OnEscapeClicked(record);
}

void CollectionPanel::OnBackToHomeRequested(const BackToHomeRequested&) { Hide(true); }

void CollectionPanel::OnCollectionPanelRequested(const CollectionPanelRequested&) { Show(true); }

void CollectionPanel::OnCollectionElementFeatured(const CollectionElementFeatured& record) {
    if (CollectionElement* display = featuredElement.Get()) display->Initialize(record.Collectible);
}

}  // namespace sr
