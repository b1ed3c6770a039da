#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace sr {

// Shrinks a list of interface items to almost nothing while it is enabled
// and gives them back their full size when disabled. The items keep their
// place in the layout, so nothing else moves.
class HideUI final : public platform::Cloneable<HideUI> {
public:
    // The items to shrink (editor); any time, read at each enabling and disabling.
    std::vector<platform::Handle<platform::RectTransform>> hideItems;

    // Writes the debug line "start".
    void Start() override;
    // Scales every item to 0.001, then writes the debug line "Enable".
    void OnEnable() override;
    // Scales every item back to 1.
    void OnDisable() override;

private:
    void ScaleItems(float scale) const;
};

}  // namespace sr
