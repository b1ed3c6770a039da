#pragma once

#include <string_view>

#include "foundation/core/CurveVariable.h"
#include "foundation/core/FloatVariable.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/counters/Counter.h"
#include "meta/panels/Panel.h"
#include "platform/core/Handle.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiEvent.h"
#include "presentation/uianimation/UIAnimation.h"

namespace sr {

// The screen after a completed level: it shows the level's earnings as a
// currency amount (score x scoreToCurrencyMultiplier), adds a share of the
// score to the reward progress (capped at 100), moves the saved level index
// on to the next level, and offers three ways on, entering one after the
// other: the plain next-level button, the "MultiplyCurrency" rewarded ad and
// a late decline button. Every way ends in Transition: the upgrades go back
// to level 1, the panel hides and LevelSummaryFinished starts the level
// transition, or, when the reward progress is full (100), RewardPanelRequested
// opens the reward panel, whose closing raises LevelSummaryFinished.
//
// Timeline, counted from the end of the show animation (the button
// timeline is a new sequence, so it starts at the next frame's tween update):
//   0.5 s  the currency animation plays and the reward progress is stored;
//   1.5 s  the next-level button grows (out-back), taking input at 1.85 s;
//   1.85 s the ad button grows, taking input at 2.2 s;
//   4.2 s  the decline button fades in, taking input at 4.55 s.
// The level index advances when the show animation ends, once per summary,
// whichever way the player leaves.
//
// A watched multiply ad replays the currency animation and, at that moment,
// credits the displayed amount to CurrencySavable once per summary (the
// earnings themselves were credited during the run); a second later the
// summary moves on. An ad that is not watched brings every button back.
//
// Scene building (the composition root), before activation:
//   content                      the panel's group (Panel)
//   nextLevelButtonBasicGroup    group wrapping the object "nextLevelButtonBasic" (Button)
//   multiplyCurrencyButtonGroup  group wrapping the object "multiplyCurrencyButton" (Button)
//   declineCurrencyButtonGroup   group wrapping the object "declineCurrencyButton" (Button)
//   nextLevelButtonBasic, multiplyCurrencyButton, declineCurrencyButton
//                                the buttons; the panel wires their clicks itself
//   currencyCounter              a Counter (with its Text) inside content
//   currencyAnimation            the UIAnimation played at the conversion,
//                                e.g. a UIParticleJumpAnimation into the currency display
//   scoreToCurrencyMultiplier    FloatVariable asset
//   scoreToRewardProgressMultiplierCurve  CurveVariable asset, over the level index
// Missing pieces are reported on creation and skipped (a missing button
// group keeps its place in the timeline).
class LevelSummaryPanel : public platform::Cloneable<LevelSummaryPanel, Panel> {
public:
    // The source identifier of this panel's rewarded ads.
    static constexpr std::string_view AdSourceId = "MultiplyCurrency";
    // The reward progress never goes above this.
    static constexpr int RewardProgressCap = 100;

    LevelSummaryPanel() = default;
    // A copy shares no timeline and no button wiring with its original.
    LevelSummaryPanel(const LevelSummaryPanel& other);

    platform::Handle<platform::CanvasGroup> nextLevelButtonBasicGroup;
    platform::Handle<platform::Button> nextLevelButtonBasic;
    platform::Handle<platform::CanvasGroup> multiplyCurrencyButtonGroup;
    platform::Handle<platform::Button> multiplyCurrencyButton;
    platform::Handle<platform::CanvasGroup> declineCurrencyButtonGroup;
    platform::Handle<platform::Button> declineCurrencyButton;
    // The score-to-reward-progress factor, over the (already advanced) level index.
    platform::Handle<CurveVariable> scoreToRewardProgressMultiplierCurve;
    // The factor from score to the displayed currency amount.
    platform::Handle<FloatVariable> scoreToCurrencyMultiplier;
    platform::Handle<Counter> currencyCounter;
    platform::Handle<UIAnimation> currencyAnimation;
    // The button timeline (or the multiply sequence); inactive once it has ended.
    platform::Sequence animationSequence;
    // Seconds before the conversion.
    float conversionAnimationDelay = 0.5f;
    // Seconds after the conversion (and after the multiply replay).
    float conversionAnimationDuration = 1.0f;
    // Seconds of each button's entrance.
    float buttonsAnimationDuration = 0.35f;
    // Extra seconds before the decline button enters.
    float declineAnimationDelay = 2.0f;

    // Wires the three buttons, subscribes LevelFinished and AdFinished.
    void Awake() override;
    // Unwires the buttons; stops the timeline.
    void OnDestroy() override;

    // Completed only: raises PauseToggled(true), then Show(true).
    virtual void OnLevelFinished(const LevelFinished& record);
    // Hides the buttons and asks for the "MultiplyCurrency" rewarded ad.
    virtual void OnMultiplyCurrencyButtonClicked();
    // Hides the buttons and moves on (Transition).
    virtual void OnDeclineCurrencyClicked();
    // The same as the decline button.
    void OnNextLevelButtonBasicClicked();
    // "MultiplyCurrency" only: Watched replays the currency animation (and
    // credits the amount), then moves on after conversionAnimationDuration;
    // any other result brings every button back at once.
    void OnAdFinished(const AdFinished& record);

    // Base Show, then the buttons are hidden, the counter shows the amount
    // at once, and LevelSummaryStarted and VibrationRequested(Success) are raised.
    void Show(bool shouldAnimate) override;
    // Base OnShow, then the button timeline starts, the level index
    // advances by one and AdLureShown("MultiplyCurrency") is raised.
    void OnShow() override;

private:
    // The ad last asked for has been answered Watched; reset by the next request.
    bool rewarded_ = false;
    // The last ScoreAdded total (0 if none) times scoreToCurrencyMultiplier,
    // truncated toward zero.
    int CurrencyAmount() const;
    void HideButtons();
    void ShowButtons();
    void UpdateCounters();
    void AnimateConversion();
    void AnimateMultiplyCurrency();
    void Convert();
    void ConvertCurrency();
    void ConvertRewardProgress();
    void CreditMultipliedCurrency();
    void Transition();
    // Appends a button group's entrance: its scale to 1 (out-back), then input.
    void AppendGrowth(platform::Sequence& sequence, const platform::Handle<platform::CanvasGroup>& group);

    platform::UiEvent<>::Token nextLevelToken = 0;
    platform::UiEvent<>::Token multiplyToken = 0;
    platform::UiEvent<>::Token declineToken = 0;
    // The amount the counter was given when the summary opened.
    int displayedCurrency = 0;
    // The multiplied amount was credited during the summary now on screen.
    bool multiplyCredited = false;
    Subscriptions subscriptions_;
};

}  // namespace sr
