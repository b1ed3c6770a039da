/*
 * Writes a sale amount on a world text label, keeping the handle of a label it had to look up for
 * later calls.
 */
#include "gameplay/DolarGainText.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void DolarGainText::SetValue(int value) {
    if (text.Get() == nullptr) text = gameObject().GetComponentInChildren<platform::WorldText>(true);
    platform::WorldText* const label = text.Get();
    if (label == nullptr) {
        platform::Log::Warning("[DolarGainText] No text label to show the dollars on");
        return;
    }
    label->SetText(std::to_string(value) + "$");
}

// Reads the handle as it stands without searching, so it is empty until a label is set or found.
std::string_view DolarGainText::Shown() const {
    const platform::WorldText* const label = text.Get();
    return label != nullptr ? std::string_view(label->text()) : std::string_view{};
}

}  // namespace sr
