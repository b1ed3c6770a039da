#pragma once

#include <string_view>
#include <vector>

#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "meta/panels/RewardSubpanel.h"
#include "platform/core/Handle.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/Text.h"

namespace sr {

// The reward once the reward progress is full (RewardPanelRequested): the
// first eligible subpanel in `subpanels` (a collectible while one is left,
// else currency) shows what is given, and three buttons enter one after the
// other: claim through the "Reward" rewarded ad, claim plainly, and a late
// decline. Claiming switches the subtitle from locked to unlocked, gives the
// reward and closes after the subpanel's animation; declining closes at
// once. Whichever way, the closing raises LevelSummaryFinished, which
// starts the level transition.
//
// Timeline, counted from the end of the opening (the panel opens without
// animation; the button timeline starts at the next frame's tween update):
//   0.35 s the ad claim button has grown in (out-back) and takes input;
//   0.7 s  the plain claim button has, too;
//   3.05 s the decline button has faded in and takes input.
//
// The reward progress is taken (set to 0) only when the reward is given or
// declined, never at the opening: a game closed while the panel is open
// keeps the full bar and gets the panel again after the next summary.
// Once a claim has begun, later ad answers are ignored (a watched ad is
// answered again, Skipped, when it closes), and so is an answer to an ad
// this opening did not ask for. With no eligible subpanel the panel does
// not open: it warns and raises LevelSummaryFinished, so the way on is kept.
//
// Scene building, before activation:
//   content                      the panel's group (Panel)
//   subpanels                    RewardSubpanels inside content, in priority order
//   claimRewardButtonGroup       group wrapping the Button object "claimRewardButton"
//   claimRewardButtonBasicGroup  group wrapping the Button object "claimRewardBasicButton"
//   declineRewardButtonGroup     group wrapping the Button object "declineRewardButton"
//   claimRewardButton, claimRewardBasicButton, declineRewardButton
//                                the buttons; the panel wires their clicks itself
//   subtitleLockedText, subtitleUnlockedText  the two subtitles
// Missing pieces are reported on creation and skipped.
class RewardPanel : public platform::Cloneable<RewardPanel, Panel> {
public:
    // The source identifier of this panel's rewarded ads.
    static constexpr std::string_view AdSourceId = "Reward";

    RewardPanel() = default;
    // A copy shares no timeline and no button wiring with its original.
    RewardPanel(const RewardPanel& other);

    std::vector<platform::Handle<RewardSubpanel>> subpanels;
    platform::Handle<platform::CanvasGroup> claimRewardButtonGroup;
    platform::Handle<platform::Button> claimRewardButton;
    platform::Handle<platform::CanvasGroup> claimRewardButtonBasicGroup;
    platform::Handle<platform::Button> claimRewardBasicButton;
    platform::Handle<platform::CanvasGroup> declineRewardButtonGroup;
    platform::Handle<platform::Button> declineRewardButton;
    platform::Handle<platform::Text> subtitleLockedText;
    platform::Handle<platform::Text> subtitleUnlockedText;
    // The button timeline; inactive once it has ended.
    platform::Sequence animationSequence;
    // Seconds of each button's entrance.
    float buttonsAnimationDuration = 0.35f;
    // Seconds before the decline button enters.
    float declineAnimationDelay = 2.0f;
    // The subpanel chosen at the last opening; none before.
    platform::Handle<RewardSubpanel> currentSubpanel;

    // Wires the three buttons, subscribes RewardPanelRequested and AdFinished.
    void Awake() override;
    // Unwires the buttons; stops the timeline.
    void OnDestroy() override;

    // Show(false).
    void OnRewardPanelRequested(const RewardPanelRequested& record);
    // "Reward" only, while an ad asked for by this opening is awaited and no
    // claim has begun: Watched claims; any other result brings every button
    // back at once.
    void OnAdFinished(const AdFinished& record);

    // Base Show, then the first eligible subpanel is shown and initialized
    // and the locked subtitle shows. None eligible: see the class comment.
    void Show(bool shouldAnimate) override;
    // Base OnShow, then the buttons enter and AdLureShown("Reward") is raised.
    void OnShow() override;
    // Base OnHide; then, for a panel that has been shown, LevelSummaryFinished.
    void OnHide() override;

    // Hides the buttons, plays RewardClaim and asks for the "Reward" rewarded ad.
    void OnClaimRewardButtonClicked();
    // Hides the buttons, plays RewardClaim and claims.
    void OnClaimRewardBasicButtonClicked();
    // Hides the buttons, takes the reward progress and closes.
    void OnDeclineRewardButtonClicked();

private:
    // The first eligible subpanel, none when there is none.
    RewardSubpanel* FirstEligible();
    void InitializeSubpanel(RewardSubpanel& chosen);
    void UpdateSubtitle(bool isLocked);
    void HideButtons();
    void ShowButtons();
    void AnimateButtons();
    // The subtitle switches, the progress is taken and the subpanel gives its
    // reward; the panel closes once the subpanel is done. Once per opening.
    void Claim();
    static void ResetRewardProgress();
    // Appends a claim group's entrance: its scale to 1 (out-back), then input.
    void AppendGrowth(platform::Sequence& sequence, const platform::Handle<platform::CanvasGroup>& group);

    // An ad asked for by this opening has not been answered yet.
    bool adPending_ = false;
    // The reward of this opening is being given (or was declined).
    bool claimed_ = false;
    platform::UiEvent<>::Token claimToken = 0;
    platform::UiEvent<>::Token claimBasicToken = 0;
    platform::UiEvent<>::Token declineToken = 0;
    Subscriptions subscriptions_;
};

}  // namespace sr
