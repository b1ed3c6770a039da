#pragma once

#include <string>

#include "foundation/events/Subscriptions.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace sr {

class Collectible;
class CurrencyItemChanged;
class SavableChanged;

// Dresses the player in the featured collectible (ItemFeaturedSavable): keeps
// one copy of its template from the collection on the character or on the
// cart, as the template's Wearable says, at the Wearable's offset. The copy
// follows the featured item and its lock: a locked or unknown item is not
// worn, an item unlocked later is put on at once. Checked on the first frame,
// on CurrencyItemChanged and on every SavableChanged (cheap when nothing
// moved). A template without a Wearable goes on the character, at its origin.
class WornCollectible final : public platform::Cloneable<WornCollectible> {
public:
    // Editor-set: where items are worn. A missing cart anchor puts cart items
    // on the character; a missing character anchor means this object.
    platform::Handle<platform::Transform> character;
    platform::Handle<platform::Transform> cart;
    // The copy worn now; none when nothing is worn.
    platform::Handle<platform::GameObject> worn;

    // The identifier of the item worn now; empty when none.
    const std::string& wornId() const { return wornId_; }

    // Puts the featured item on (or takes it off) when it differs from what
    // is worn now. Main thread, with the scene loaded.
    void Refresh();

    void Awake() override;
    void Start() override;

    void OnCurrencyItemChanged(const CurrencyItemChanged& record);
    void OnSavableChanged(const SavableChanged& record);

private:
    void TakeOff();

    std::string wornId_;
    bool started_ = false;
    Subscriptions subscriptions_;
};

}  // namespace sr
