#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace sr {

// Marks a scene object as belonging to one or more SDKs. The flags and the
// two callback lists are editor data for tools; nothing at run time reads the
// flags or invokes the lists. Destroy() exists so that a list can be wired to
// remove the object.
class SDKRelatedObject final : public platform::Cloneable<SDKRelatedObject> {
public:
    // The SDKs the object belongs to (hidden in the inspector).
    std::vector<std::string> SdkFlags;
    std::vector<std::function<void()>> actionOnInvalidSDK;
    std::vector<std::function<void()>> actionOnValidSDK;

    // Destroys this component's scene object at once, with its subtree; the
    // component itself is gone when this returns. Must not be called on a
    // template object (warns and does nothing).
    void Destroy();
};

}  // namespace sr
