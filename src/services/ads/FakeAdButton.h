#pragma once

#include <string>

#include "foundation/events/ServiceRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerClickHandler.h"
#include "foundation/events/AdResult.h"
#include "foundation/events/AdType.h"

namespace sr {

// One answer on a simulated ad screen: tapped, it answers the last request
// with its own type and result. It remembers the source id of every
// request, simulated or not.
//
// Scene building: an object with a graphic and this component, inside one
// of FakeAdPanel's screens; set adType and adResult. Each button of a screen
// needs a name of its own for the runner, e.g. "FakeAdButtonRewardedWatched".
class FakeAdButton final : public platform::Cloneable<FakeAdButton>, public platform::PointerClickHandler {
public:
    AdType adType = AdType::Interstitial;
    AdResult adResult = AdResult::Watched;
    // The source id of the last request.
    std::string sourceId;

    // Subscribes to AdRequested.
    void Awake() override;

    void OnAdRequested(const AdRequested& record);
    // Raises AdFinished(adType, adResult, sourceId).
    void OnPointerClick(const platform::PointerEventData& event) override;

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
