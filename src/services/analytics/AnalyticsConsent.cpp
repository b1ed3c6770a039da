/*
 * Reads the stored setting on every call, so callers should not keep the answer.
 */
#include "services/analytics/AnalyticsConsent.h"

#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"

namespace sr {

bool AnalyticsConsent::Given() { return GameSettings::Default().Get<PolicyAcceptedSavable>().Value(); }

}  // namespace sr
