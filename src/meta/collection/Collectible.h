#pragma once

#include <string>
#include <string_view>

#include "foundation/events/CollectibleIdentity.h"
#include "foundation/events/CollectibleType.h"
#include "platform/scene/Component.h"

namespace sr {

// A cosmetic item the player unlocks, placed on a template object. Its
// identity is the template's name: copies share it. Whether it is unlocked
// is kept by that identity in CollectionSavable; items of kind None are
// always unlocked.
class Collectible : public platform::Cloneable<Collectible>, public CollectibleIdentity {
public:
    sr::CollectibleType type = sr::CollectibleType::None;
    // The authored preview picture, as a sprite's resource path.
    std::string preview;
    // The preview rendered at run time; empty until the preview generator
    // fills it. Lives in memory only.
    std::string runtimePreview;

    sr::CollectibleType Type() const override { return type; }

    // The runtime preview once one exists, else the authored one.
    const std::string& Preview() const { return runtimePreview.empty() ? preview : runtimePreview; }
    // Sets the runtime preview (the authored one is kept).
    void SetPreview(std::string sprite) { runtimePreview = std::move(sprite); }

    // The object's name with every "(Clone)" removed.
    std::string UniqueId() const { return UniqueIdOf(GetName()); }

    // True for kind None; otherwise whether CollectionSavable holds UniqueId
    // (the stored flag itself is not looked at). Reads the progress set.
    bool IsUnlocked() const;

    // Unlock(true).
    void Unlock();
    // Adds UniqueId to CollectionSavable (when absent), stores it as
    // LastUnlockedCollectibleSavable, and with `isEvent` raises
    // CollectibleUnlocked with this item. Already unlocked items go through
    // the same steps: the last-unlocked value is rewritten and the record
    // raised again. Main thread.
    void Unlock(bool isEvent);
};

}  // namespace sr
