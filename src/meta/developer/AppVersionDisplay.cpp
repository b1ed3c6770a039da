/*
 * Replaces a label's authored text, once on creation, with its translation filled with the
 * application version.
 */
#include "meta/developer/AppVersionDisplay.h"

#include <string>

#include "platform/core/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "services/localization/LocalizationManager.h"
#include "services/localization/TextFormat.h"

namespace sr {

void AppVersionDisplay::Awake() {
    text = platform::Handle<platform::Text>(gameObject().GetComponent<platform::Text>());
    platform::Text* label = text.Get();
    if (label == nullptr) {
        platform::Log::Warning("[AppVersionDisplay] " + std::string(GetName()) + ": no Text on the object");
        return;
    }
    // The label's text is the key and is overwritten here, so a second pass would look up the
    // finished text instead.
    label->SetText(TextFormat::Format(LocalizationManager::Localize(label->text()), platform::Device::Info().version));
}

}  // namespace sr
