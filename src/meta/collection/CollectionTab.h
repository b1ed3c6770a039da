#pragma once

#include "foundation/events/CollectibleType.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEvent.h"

namespace sr {

// A tab of the collection screen: the first toggle among its object's
// children (its own object included). The Currency tab starts on, the
// others off, without a notice; a tab switched on raises
// CollectionSectionChanged with its kind, switched off it raises nothing.
//
// Scene building: set type before activation; the toggle must exist by
// then (tabs usually share a ToggleGroup so that one is on at a time).
class CollectionTab final : public platform::Cloneable<CollectionTab> {
public:
    CollectibleType type = CollectibleType::None;
    platform::Handle<platform::Toggle> toggle;

    // Finds the toggle, sets its starting state, then listens to it.
    void Awake() override;
    void OnDestroy() override;

    // CollectionSectionChanged(type) when `isOn`.
    void OnToggleChanged(bool isOn);

private:
    platform::UiEvent<bool>::Token token_ = 0;
};

}  // namespace sr
