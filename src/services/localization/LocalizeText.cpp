/*
 * Writes the translation of a label's own text into that label, when the component is enabled, at
 * Start and on each language change; key_ keeps the authored text so that the next translation
 * starts from it.
 */
#include "services/localization/LocalizeText.h"

#include "foundation/events/ServiceRecords.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"
#include "services/localization/LocalizationManager.h"

namespace sr {

void LocalizeText::OnEnable() {
    Localize();
    // Subscribed after the first pass; the Clear in OnDisable keeps a second enabling from adding
    // a second subscription.
    subscriptions_.Add<&LocalizeText::OnLocalizationChanged>(this);
}

void LocalizeText::Start() {
    const platform::GameObject& object = gameObject();
    if (object.GetComponent<platform::Text>() == nullptr && object.GetComponent<platform::WorldText>() == nullptr) {
        platform::Log::Warning("[LocalizeText] " + object.name() + ": no text label on the object; nothing to localize");
        return;
    }
    Localize();
}

void LocalizeText::OnDisable() { subscriptions_.Clear(); }

void LocalizeText::Localize() {
    platform::Text* text = gameObject().GetComponent<platform::Text>();
    platform::WorldText* worldText = text == nullptr ? gameObject().GetComponent<platform::WorldText>() : nullptr;
    if (text == nullptr && worldText == nullptr) return;
    // Must run before SetText: once a translation is written, the label no longer holds the key.
    if (key_.empty()) key_ = text != nullptr ? text->text() : worldText->text();
    if (key_.empty()) return;
    const std::string localized = LocalizationManager::Localize(key_);
    if (text != nullptr) {
        text->SetText(localized);
    } else {
        worldText->SetText(localized);
    }
}

void LocalizeText::OnLocalizationChanged(const LocalizationChanged&) { Localize(); }

}  // namespace sr
