/*
 * Passes a click straight to the SDK's static entry point, keeping no state.
 */
#include "services/ads/AppLovinDebugButton.h"

#include "platform/sdk/AdsSdk.h"

namespace sr {

void AppLovinDebugButton::OnPointerClick(const platform::PointerEventData&) {
    platform::AdsSdk::ShowMediationDebugger();
}

}  // namespace sr
