/*
 * Shows a popup label from a localization key, a list of variants or plain text. The three ways
 * form a chain: Show looks up the variants, ShowVariant picks one, and ShowRaw gets a label from
 * the base and writes on it.
 */
#include "presentation/floating/FeedbackMessage.h"

#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "services/localization/LocalizationManager.h"

namespace sr {

// warnedNoVariants_ is not taken over, so a copy can give its own warning.
FeedbackMessage::FeedbackMessage(const FeedbackMessage& other)
    : platform::Cloneable<FeedbackMessage, FeedbackGraphic<platform::Text>>(other) {}

void FeedbackMessage::FirstFrame() {
    message = platform::Handle<platform::Text>(FindTemplateBelow());
    FeedbackGraphic<platform::Text>::FirstFrame();
}

platform::Text* FeedbackMessage::Show(std::string_view key, glm::vec3 worldPosition) {
    return ShowVariant(LocalizationManager::LocalizeArray(key), worldPosition);
}

platform::Text* FeedbackMessage::ShowVariant(const std::vector<std::string>& variants, glm::vec3 worldPosition) {
    if (variants.empty()) {
        // An authoring error; a popup with no text would only be an empty slot taken.
        if (!warnedNoVariants_) {
            warnedNoVariants_ = true;
            platform::Log::Warning("[FeedbackMessage] " + std::string(GetName()) +
                                   ": a message with no variants; nothing pops up");
        }
        return nullptr;
    }
    // The pick indexes the list unchecked, so it must stay below the size: 0, 1 or 2 for three
    // variants.
    const int pick = platform::Random::Range(0, static_cast<int>(variants.size()));
    return ShowRaw(variants[static_cast<std::size_t>(pick)], worldPosition);
}

platform::Text* FeedbackMessage::ShowRaw(std::string_view text, glm::vec3 worldPosition) {
    platform::Text* shown = FeedbackGraphic<platform::Text>::Show(worldPosition);
    if (shown != nullptr) shown->SetText(text);
    return shown;
}

}  // namespace sr
