#pragma once

#include <string>
#include <vector>

#include "meta/collection/Collectible.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace sr {

// Registers the parameters added to every analytics event that lacks them:
// "Currency" and "LevelIndex" (the saved values, as decimal text) and, only
// when a collection asset exists, "UnlockProgress" (the share of unlocked
// collectibles, "N2" in the invariant culture). Each value is read when an
// event is reported, not when it is registered.
//
// Scene building: one object "TemplateAnalyticsParameters" with this
// component, after GameAnalyticsManager.
class TemplateAnalyticsParameters final : public platform::Component {
public:
    // The collection's collectibles that can be locked (type other than
    // None), in collection order; empty without a collection.
    std::vector<platform::Handle<Collectible>> unlocks;

    // Takes `unlocks` from the collection, when there is one.
    void Awake() override;
    // Raises AnalyticsParameterRegistered for "Currency", "LevelIndex" and,
    // with a collection, "UnlockProgress".
    void Start() override;

    // Unlocked entries of `unlocks` over their number, as a 32-bit float in
    // "N2" of the invariant culture: "0.25"; 0 / 0 gives "NaN".
    std::string CalculateUnlockProgress() const;
    static std::string UnlockProgressOf(const std::vector<platform::Handle<Collectible>>& unlocks);

private:
    bool collectionExists_ = false;
};

}  // namespace sr
