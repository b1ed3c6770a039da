#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/events/EventProcessed.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace sr {

// Watches every dispatched record (EventProcessed); a record of a marked
// type is serialized (AnalyticsEventSerializer), given the registered global
// parameters it lacks, and raised again as AnalyticsEventInvoked, which the
// analytics SDK and the runner's analytics file take. The event's own
// parameter always wins over a registered one of the same name.
//
// Scene building: one object "GameAnalyticsManager" with this component,
// before anything that registers parameters.
class GameAnalyticsManager final : public platform::Component {
public:
    // In registration order; grows by one per AnalyticsParameterRegistered,
    // never cleared while the component lives.
    std::vector<AnalyticsParameterRegistered> registeredParameters;

    // Subscribes to EventProcessed and AnalyticsParameterRegistered.
    void Awake() override;

    void OnEventProcessed(const EventProcessed& record);
    void OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& record);
    // Adds, in registration order, each registered parameter that `parameters`
    // has no key for, with its value read now.
    void AddRegisteredParameters(std::map<std::string, std::string>& parameters) const;

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
