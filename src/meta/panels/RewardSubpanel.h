#pragma once

#include <functional>

#include "meta/panels/Panel.h"

namespace sr {

// One kind of reward the reward panel can give: a panel inside the reward
// panel's content that says whether it can give its reward now, gets ready
// to show it, and gives it. The reward panel asks its subpanels in priority
// order and shows the first eligible one.
class RewardSubpanel : public Panel {
public:
    // Whether this reward can be given now. Looks at the current progress,
    // so it may change between two openings of the reward panel.
    virtual bool IsEligible() = 0;
    // Prepares what the subpanel shows; called right after it is shown.
    virtual void Initialize() = 0;
    // Gives the reward at once, then calls `onComplete` exactly once, after
    // the subpanel's own animation (a later tween update, never inside this
    // call). A new Claim cuts a running animation off without its callback.
    virtual void Claim(std::function<void()> onComplete) = 0;

protected:
    RewardSubpanel() = default;
    RewardSubpanel(const RewardSubpanel& other) = default;
};

}  // namespace sr
