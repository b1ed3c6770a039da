#pragma once

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sr {

// Shows the application's version on the label beside it: the label's
// authored text is a localization key whose translation has one "{0}"
// ("Version {0}"), filled with the version once, on creation.
class AppVersionDisplay final : public platform::Cloneable<AppVersionDisplay> {
public:
    // The label on the same object, taken on creation.
    platform::Handle<platform::Text> text;

    void Awake() override;
};

}  // namespace sr
