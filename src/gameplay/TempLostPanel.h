#pragma once

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sr {

// A small "collected" panel that no component opens; its two operations are
// there to be bound to controls. It hides itself on creation. It is a plain
// component for now: the show and hide animation of the screens comes with
// the panel base, which it will derive from.
class TempLostPanel final : public platform::Cloneable<TempLostPanel> {
public:
    static inline platform::Handle<TempLostPanel> instance;

    platform::Handle<platform::Text> collectedAmount;

    TempLostPanel() = default;

    // Shows "+ " followed by `value`.
    void Set(int value);
    // Reloads the scene through the level flow and empties the cart's fullness.
    void Clear();

    void Awake() override;
};

}  // namespace sr
