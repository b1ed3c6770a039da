#pragma once

#include <string>

#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace sr {

class LocalizationChanged;

// Localizes the text label on its own object (an interface Text, else a
// WorldText). The key is the label's authored text: the first non-empty
// text the label carries when it is localized. Every later localization of
// the same component (re-enabling, a language change) uses that key, never
// the translation it wrote. Localizes when enabled and when the language
// changes while enabled; listens only while enabled. A copy made by
// instantiation keeps the key of its original.
class LocalizeText final : public platform::Cloneable<LocalizeText> {
public:
    // Localizes, then listens to LocalizationChanged.
    void OnEnable() override;
    // Localizes once more, in case the label was added after this component
    // in the same frame; warns once when the object has no label at all.
    void Start() override;
    // Stops listening.
    void OnDisable() override;

    // Sets the label's text to LocalizationManager::Localize(key); nothing
    // when there is no label or the key is empty. Any time.
    void Localize();
    void OnLocalizationChanged(const LocalizationChanged& record);

    // The key in use; empty until the label first carried a text.
    const std::string& key() const { return key_; }

private:
    std::string key_;
    Subscriptions subscriptions_;
};

}  // namespace sr
