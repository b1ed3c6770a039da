/*
 * Answers a tap with click feedback and then hands the configured address to the platform; without
 * an address asset it logs a warning and opens nothing.
 */
#include "meta/panels/TermsButton.h"

#include <string>

#include "meta/panels/ButtonFeedback.h"
#include "platform/core/Platform.h"
#include "platform/log/Log.h"

namespace sr {

void TermsButton::OnPointerClick(const platform::PointerEventData&) {
    ButtonFeedback::PlayClick();
    const StringVariable* address = termsUrl.Get();
    if (address == nullptr) {
        platform::Log::Warning("[TermsButton] " + std::string(GetName()) + ": no termsUrl is set; nothing is opened");
        return;
    }
    platform::Platform::OpenURL(address->Value);
}

}  // namespace sr
