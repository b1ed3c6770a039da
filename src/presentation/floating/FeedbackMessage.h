#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "presentation/floating/FeedbackGraphic.h"

namespace sr {

// A text that pops up over a world point (see FeedbackGraphic): given as it
// stands, or one variant, picked at random, of a localized list (a
// translation written as a JSON array of strings). Its template is the first
// text label below its object, found on the first frame.
class FeedbackMessage : public platform::Cloneable<FeedbackMessage, FeedbackGraphic<platform::Text>> {
public:
    // The template label; found on the first frame.
    platform::Handle<platform::Text> message;

    FeedbackMessage() = default;
    // A copy finds its own template.
    FeedbackMessage(const FeedbackMessage& other);

    // The template label; null before the first frame or without one.
    platform::Text* Graphic() const override { return message.Get(); }

    // A popup of one of the variants LocalizationManager::LocalizeArray gives
    // for `key`, picked with platform::Random; the popup's label, or null.
    platform::Text* Show(std::string_view key, glm::vec3 worldPosition);
    using FeedbackGraphic<platform::Text>::Show;
    // A popup of one of `variants`, picked with platform::Random. An empty
    // list shows nothing (one warning for the life of the component).
    platform::Text* ShowVariant(const std::vector<std::string>& variants, glm::vec3 worldPosition);
    // A popup of `text`, unchanged; the popup's label, or null.
    platform::Text* ShowRaw(std::string_view text, glm::vec3 worldPosition);

protected:
    void FirstFrame() override;

private:
    bool warnedNoVariants_ = false;
};

}  // namespace sr
