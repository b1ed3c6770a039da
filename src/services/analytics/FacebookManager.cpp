/*
 * Makes a single attempt per component to activate or initialise the social SDK, from Awake or a
 * later PolicyAccepted.
 */
#include "services/analytics/FacebookManager.h"

#include "platform/scene/Engine.h"
#include "platform/sdk/SocialSdk.h"
#include "services/analytics/AnalyticsConsent.h"

namespace sr {

void FacebookManager::Awake() {
    Initialize();
    subscriptions_.Add<&FacebookManager::OnPolicyAccepted>(this);
}

void FacebookManager::Initialize() {
    if (done_ || !AnalyticsConsent::Given()) return;
    // Set only once consent is there, so an early call without it does not use up the attempt.
    done_ = true;
    platform::SceneCarry& carry = platform::Engine::carry();
    if (carry.Has(Activated)) return;
    if (platform::SocialSdk::IsInitialized()) {
        platform::SocialSdk::ActivateApp();
        carry.Set(Activated, true);
    } else {
        platform::SocialSdk::Init();
    }
}

void FacebookManager::OnPolicyAccepted(const PolicyAccepted&) { Initialize(); }

}  // namespace sr
