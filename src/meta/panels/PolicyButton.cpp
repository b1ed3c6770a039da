/*
 * Answers a tap with the click feedback, then passes the current value of policyUrl to the
 * platform; without that asset it logs a warning and opens nothing.
 */
#include "meta/panels/PolicyButton.h"

#include <string>

#include "meta/panels/ButtonFeedback.h"
#include "platform/core/Platform.h"
#include "platform/log/Log.h"

namespace sr {

void PolicyButton::OnPointerClick(const platform::PointerEventData&) {
    ButtonFeedback::PlayClick();
    const StringVariable* address = policyUrl.Get();
    if (address == nullptr) {
        platform::Log::Warning("[PolicyButton] " + std::string(GetName()) + ": no policyUrl is set; nothing is opened");
        return;
    }
    platform::Platform::OpenURL(address->Value);
}

}  // namespace sr
