#pragma once

#include "platform/scene/Scene.h"

namespace sr::app {

// The analytics services: the observer that turns marked records into
// analytics events, the global parameters, the analytics SDK's forwarder,
// the attribution and social SDK starters, the publisher's hook and the iOS
// tracking listener. None has fields to set.
class AnalyticsBuilder {
public:
    // Call early, before anything that raises a marked record on its creation.
    static void Build(platform::Scene& scene);
};

}  // namespace sr::app
