#pragma once

#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneCarry.h"

namespace sr {

// Reports the app's activation to the social network's SDK
// (platform::SocialSdk): when the SDK is initialised already it reports the
// activation, otherwise it initialises it without callbacks, so a fresh
// start reports the activation from the next scene on. The activation is
// reported once per run of the game (a note in the scene carry), since every
// level rebuilds the scene and one start of the app is one activation.
//
// Consent as for the analytics SDK (AnalyticsConsent): nothing before the
// policy is accepted; Initialize() on creation or on PolicyAccepted.
//
// Scene building: one object "FacebookManager" with this component.
class FacebookManager final : public platform::Component {
public:
    static constexpr platform::CarryKey<bool> Activated{"FacebookManager.activated"};

    // Initialize(), then subscribes to PolicyAccepted.
    void Awake() override;

    void Initialize();

    void OnPolicyAccepted(const PolicyAccepted& record);

private:
    bool done_ = false;
    Subscriptions subscriptions_;
};

}  // namespace sr
