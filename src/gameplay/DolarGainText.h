#pragma once

#include "foundation/core/IPooledObject.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/WorldText.h"

namespace sr {

// The floating "N$" text over the checkout, a pooled copy handed out by the
// base at the first sale of a visit.
class DolarGainText final : public platform::Cloneable<DolarGainText>, public IPooledObject {
public:
    // The label; the first WorldText of the object or its children when unset.
    platform::Handle<platform::WorldText> text;

    DolarGainText() = default;

    void OnPooled() override {}

    // Writes `value` in decimal followed by "$". Any time.
    void SetValue(int value);
    // The label's current text; empty when there is no label.
    std::string_view Shown() const;
};

}  // namespace sr
