/*
 * Passes analytics events on to the SDK once consent and a key are there. Awake and
 * OnPolicyAccepted both try Initialize, and isInitialized then opens the way for
 * OnAnalyticsEventInvoked. That flag belongs to this component, while the carry note tells whether
 * the SDK was already built in this run.
 */
#include "services/analytics/FlurryAnalytics.h"

#include "platform/core/Device.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "services/analytics/AnalyticsConsent.h"
#include "services/keys/KeyManager.h"

namespace sr {

void FlurryAnalytics::Awake() {
    Initialize();
    subscriptions_.Add<&FlurryAnalytics::OnAnalyticsEventInvoked>(this);
    subscriptions_.Add<&FlurryAnalytics::OnPolicyAccepted>(this);
}

std::string FlurryAnalytics::ApiKey() {
    const KeyManager* keys = KeyManager::Instance();
    return keys != nullptr ? keys->Flurry().Key() : std::string();
}

void FlurryAnalytics::Initialize() {
    if (isInitialized || !AnalyticsConsent::Given()) return;
    const std::string apiKey = ApiKey();
    // No key leaves isInitialized false, so events keep being dropped.
    if (apiKey.empty()) return;
    platform::SceneCarry& carry = platform::Engine::carry();
    if (!carry.Has(Started)) {
        platform::AnalyticsSdk::SetVersionName(platform::Device::Info().version);
        platform::AnalyticsSdkOptions options;
        options.crashReporting = true;
        options.logging = true;
        options.logLevel = "verbose";
        options.messaging = true;
        options.includeBackgroundSessionsInMetrics = true;
        platform::AnalyticsSdk::Build(options, apiKey);
        carry.Set(Started, true);
    }
    // Set on both paths: a component that finds the SDK already built must forward too.
    isInitialized = true;
}

void FlurryAnalytics::OnAnalyticsEventInvoked(const AnalyticsEventInvoked& record) {
    if (!isInitialized) return;
    platform::AnalyticsSdk::LogEvent(record.EventId, record.Parameters);
}

void FlurryAnalytics::OnPolicyAccepted(const PolicyAccepted&) { Initialize(); }

}  // namespace sr
