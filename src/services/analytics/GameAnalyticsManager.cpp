/*
 * Turns marked records into analytics events and fills in the registered parameters before raising
 * them. OnAnalyticsParameterRegistered collects entries, and OnEventProcessed reads them for each
 * event, so a registration affects only the events that come after it.
 */
#include "services/analytics/GameAnalyticsManager.h"

#include <utility>

#include "services/analytics/AnalyticsEventSerializer.h"

namespace sr {

void GameAnalyticsManager::Awake() {
    subscriptions_.Add<&GameAnalyticsManager::OnEventProcessed>(this);
    subscriptions_.Add<&GameAnalyticsManager::OnAnalyticsParameterRegistered>(this);
}

void GameAnalyticsManager::OnEventProcessed(const EventProcessed& record) {
    std::optional<AnalyticsSerializedEvent> event = AnalyticsEventSerializer::Serialize(record);
    if (!event) return;
    AddRegisteredParameters(event->Parameters);
    AnalyticsEventInvoked::Raise(std::move(event->EventId), std::move(event->Parameters));
}

void GameAnalyticsManager::OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& record) {
    registeredParameters.push_back(record);
}

void GameAnalyticsManager::AddRegisteredParameters(std::map<std::string, std::string>& parameters) const {
    for (const AnalyticsParameterRegistered& registered : registeredParameters) {
        // Also settles duplicate registrations: the first "Currency" adds the key, a second one
        // finds it there and its ValueFunc is not called.
        if (parameters.contains(registered.Name)) continue;
        parameters.emplace(registered.Name, registered.ValueFunc ? registered.ValueFunc() : std::string());
    }
}

}  // namespace sr
