#pragma once

#include "foundation/events/FoundationRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/counters/ProgressBar.h"
#include "platform/core/Handle.h"
#include "presentation/uianimation/UIAnimation.h"

namespace sr {

// The bar of the reward progress (RewardProgressSavable, 0 to 100; its
// slider spans that range). It shows the stored value when it starts, slides
// to it after every change of any savable, and shakes while it stands full:
// at the end of each slide shakeAnimation plays when the progress is exactly
// 100 and stops otherwise.
//
// Scene building: as ProgressBar, plus shakeAnimation (optional), set before
// activation.
class RewardProgressBar : public platform::Cloneable<RewardProgressBar, ProgressBar> {
public:
    // The shake while the bar is full.
    platform::Handle<UIAnimation> shakeAnimation;

    // Finds the slider and counter, then listens to SavableChanged.
    void Awake() override;
    // Shows the stored progress at once.
    void Start() override;
    // Slides to the stored progress, whichever savable changed.
    void OnSavableChanged(const SavableChanged& record);
    // Plays the shake at exactly 100, stops it otherwise.
    void OnAnimationFinished() override;

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
