#pragma once

#include <vector>

#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "platform/core/Handle.h"

namespace sr {

class CollectionElement;
class CollectionSection;

// The collection screen. Opened by CollectionPanelRequested, closed by
// BackToHomeRequested, which the back key raises while it is shown — except
// while a random unlock runs, when the back key is ignored so the screen
// stays until the paid item is given. The sections are built on the first
// opening and kept; the large display (featuredElement) follows every
// CollectionElementFeatured.
//
// Scene building: set content, sections (Currency first) and
// featuredElement (with isFeatured set) before activation.
class CollectionPanel final : public platform::Cloneable<CollectionPanel, Panel> {
public:
    std::vector<platform::Handle<CollectionSection>> sections;
    platform::Handle<CollectionElement> featuredElement;
    bool isInitialized = false;

    // Subscribes the handlers below.
    void Awake() override;

    // Builds the sections on the first call, then shows the panel.
    void Show(bool shouldAnimate) override;
    // Builds the sections (from the collection, in array order) unless built.
    void TryInitialize();
    // The base's answer to the back key, unless a random unlock is running.
    void OnEscapeClicked(const EscapeClicked& record) override;

    // Hide(true).
    void OnBackToHomeRequested(const BackToHomeRequested& record);
    // Show(true).
    void OnCollectionPanelRequested(const CollectionPanelRequested& record);
    // Shows the record's item (or nothing) on the large display.
    void OnCollectionElementFeatured(const CollectionElementFeatured& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
