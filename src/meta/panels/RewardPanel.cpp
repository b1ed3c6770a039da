/*
 * Runs one reward offer from opening to closing. Show picks a subpanel and resets the per-opening
 * flags, OnShow starts the button timeline, and a click then leads to Claim directly, to Claim by
 * way of an ad answer, or to a decline. The flags adPending_ and claimed_ decide which ad answers
 * still count and keep the reward from being given twice. Closing ends in OnHide, which lets the
 * level flow continue.
 */
#include "meta/panels/RewardPanel.h"

#include <string>

#include <glm/vec3.hpp>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/RewardProgressSavable.h"
#include "meta/panels/ButtonWiring.h"
#include "meta/panels/GroupPose.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "presentation/feedback/FeedbackEventManager.h"

namespace sr {
namespace {

// Takes the handle rather than a pointer, so a timeline callback looks the group up when it fires
// and skips one that is gone by then.
void SetInput(const platform::Handle<platform::CanvasGroup>& group, bool passes) {
    if (platform::CanvasGroup* g = group.Get()) g->SetInteractable(passes);
}

void PlayRewardClaim() {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get()) {
        feedback->PlayFeedback(FeedbackEventType::RewardClaim, 1.0f);
    }
}

}  // namespace

// The timeline, currentSubpanel, both flags, the tokens and the subscriptions are left at their
// defaults. A new scene handle or tuning value must be added to this list to reach copies.
RewardPanel::RewardPanel(const RewardPanel& other)
    : platform::Cloneable<RewardPanel, Panel>(other),
      subpanels(other.subpanels),
      claimRewardButtonGroup(other.claimRewardButtonGroup),
      claimRewardButton(other.claimRewardButton),
      claimRewardButtonBasicGroup(other.claimRewardButtonBasicGroup),
      claimRewardBasicButton(other.claimRewardBasicButton),
      declineRewardButtonGroup(other.declineRewardButtonGroup),
      declineRewardButton(other.declineRewardButton),
      subtitleLockedText(other.subtitleLockedText),
      subtitleUnlockedText(other.subtitleUnlockedText),
      buttonsAnimationDuration(other.buttonsAnimationDuration),
      declineAnimationDelay(other.declineAnimationDelay) {}

void RewardPanel::Awake() {
    const std::string prefix = "[RewardPanel] " + std::string(GetName()) + ": ";
    // Only warns; Awake goes on, and the methods that use these fields check for null themselves.
    const auto require = [&prefix](bool present, const char* field) {
        if (!present) platform::Log::Warning(prefix + field + " is not set");
    };
    require(!subpanels.empty(), "subpanels");
    require(claimRewardButtonGroup.Alive(), "claimRewardButtonGroup");
    require(claimRewardButtonBasicGroup.Alive(), "claimRewardButtonBasicGroup");
    require(declineRewardButtonGroup.Alive(), "declineRewardButtonGroup");
    require(subtitleLockedText.Alive(), "subtitleLockedText");
    require(subtitleUnlockedText.Alive(), "subtitleUnlockedText");

    claimToken = ButtonWiring::Wire(*this, claimRewardButton, "RewardPanel", "claimRewardButton",
                                    &RewardPanel::OnClaimRewardButtonClicked);
    declineToken = ButtonWiring::Wire(*this, declineRewardButton, "RewardPanel", "declineRewardButton",
                                      &RewardPanel::OnDeclineRewardButtonClicked);
    claimBasicToken = ButtonWiring::Wire(*this, claimRewardBasicButton, "RewardPanel", "claimRewardBasicButton",
                                         &RewardPanel::OnClaimRewardBasicButtonClicked);
    subscriptions_.Add<&RewardPanel::OnRewardPanelRequested>(this);
    subscriptions_.Add<&RewardPanel::OnAdFinished>(this);
}

void RewardPanel::OnDestroy() {
    ButtonWiring::Unwire(claimRewardButton, claimToken);
    ButtonWiring::Unwire(declineRewardButton, declineToken);
    ButtonWiring::Unwire(claimRewardBasicButton, claimBasicToken);
    // Stops the tweens from driving the button groups once the panel is being destroyed.
    animationSequence.Kill();
    Panel::OnDestroy();
}

void RewardPanel::OnRewardPanelRequested(const RewardPanelRequested&) { Show(false); }

// Asks in list order and stops at the first yes, skipping dead entries: with a collectible that is
// not eligible followed by an eligible currency entry, the currency is returned.
RewardSubpanel* RewardPanel::FirstEligible() {
    for (const platform::Handle<RewardSubpanel>& entry : subpanels) {
        RewardSubpanel* subpanel = entry.Get();
        if (subpanel != nullptr && subpanel->IsEligible()) return subpanel;
    }
    return nullptr;
}

void RewardPanel::Show(bool shouldAnimate) {
    // Chosen before the base Show, so the case with nothing to give can leave without having
    // opened anything.
    RewardSubpanel* chosen = FirstEligible();
    if (chosen == nullptr) {
        // Nothing to give: opening would leave the player before buttons that
        // grant nothing. The way on is kept, and the progress stays full.
        platform::Log::Warning("[RewardPanel] " + std::string(GetName()) +
                               ": no reward can be given now; the panel is skipped");
        currentSubpanel = platform::Handle<RewardSubpanel>();
        LevelSummaryFinished::Raise();
        return;
    }
    Panel::Show(shouldAnimate);
    // Both flags belong to one opening. A claimed_ left true from the last one would make Claim
    // return at once, after the click had already hidden the buttons, and the panel would not
    // close.
    adPending_ = false;
    claimed_ = false;
    InitializeSubpanel(*chosen);
}

void RewardPanel::InitializeSubpanel(RewardSubpanel& chosen) {
    // Hides the whole list, so the subpanel from an earlier opening does not stay visible beside
    // the new choice.
    for (const platform::Handle<RewardSubpanel>& entry : subpanels) {
        if (RewardSubpanel* subpanel = entry.Get()) subpanel->Hide(false);
    }
    currentSubpanel = platform::Handle<RewardSubpanel>(&chosen);
    chosen.Show(true);
    chosen.Initialize();
    UpdateSubtitle(true);
}

void RewardPanel::UpdateSubtitle(bool isLocked) {
    if (platform::Text* locked = subtitleLockedText.Get()) locked->gameObject().SetActive(isLocked);
    if (platform::Text* unlocked = subtitleUnlockedText.Get()) unlocked->gameObject().SetActive(!isLocked);
}

void RewardPanel::OnShow() {
    Panel::OnShow();
    // Sets scale and alpha to 0 first, since those are the values the entrance tweens start from.
    HideButtons();
    AnimateButtons();
    AdLureShown::Raise(std::string(AdSourceId));
}

void RewardPanel::OnHide() {
    Panel::OnHide();
    // The start-up hide ends here too, before anything was shown.
    if (wasShown) LevelSummaryFinished::Raise();
}

void RewardPanel::HideButtons() {
    // A timeline still running would go on growing the buttons and switch their input back on
    // after this call.
    animationSequence.Kill();
    SetInput(claimRewardButtonGroup, false);
    GroupPose::Scale(claimRewardButtonGroup, 0.0f);
    SetInput(claimRewardButtonBasicGroup, false);
    GroupPose::Scale(claimRewardButtonBasicGroup, 0.0f);
    // The decline button fades rather than grows; its scale is left alone.
    SetInput(declineRewardButtonGroup, false);
    GroupPose::Fade(declineRewardButtonGroup, 0.0f);
}

// Jumps straight to the end state of the timeline, so a player returning from an unwatched ad does
// not wait through the entrances again.
void RewardPanel::ShowButtons() {
    animationSequence.Kill();
    SetInput(claimRewardButtonGroup, true);
    GroupPose::Scale(claimRewardButtonGroup, 1.0f);
    SetInput(claimRewardButtonBasicGroup, true);
    GroupPose::Scale(claimRewardButtonBasicGroup, 1.0f);
    SetInput(declineRewardButtonGroup, true);
    GroupPose::Fade(declineRewardButtonGroup, 1.0f);
}

void RewardPanel::AppendGrowth(platform::Sequence& sequence, const platform::Handle<platform::CanvasGroup>& group) {
    platform::CanvasGroup* target = group.Get();
    if (target == nullptr) {
        // Keeps the later entrances on their times.
        sequence.AppendInterval(buttonsAnimationDuration);
        return;
    }
    sequence.Append(
        platform::DOScale(target->transform(), 1.0f, buttonsAnimationDuration).SetEase(platform::Ease::OutBack));
    // Input comes on only after the growth has finished. The handle is captured by value, so the
    // callback does not depend on the caller's reference.
    sequence.AppendCallback([group] { SetInput(group, true); });
}

// Entrances run back to back. With the default values the claims end at 0.35 and 0.7 s, the 2.0 s
// pause ends at 2.7 s, and the 0.35 s fade ends at 3.05 s.
void RewardPanel::AnimateButtons() {
    animationSequence.Kill();
    platform::Sequence sequence = platform::Sequence::Create(Ref());
    AppendGrowth(sequence, claimRewardButtonGroup);
    AppendGrowth(sequence, claimRewardButtonBasicGroup);
    sequence.AppendInterval(declineAnimationDelay);
    if (platform::CanvasGroup* decline = declineRewardButtonGroup.Get()) {
        // No ease set: the tween system's default.
        sequence.Append(platform::DOFade(*decline, 1.0f, buttonsAnimationDuration));
        const platform::Handle<platform::CanvasGroup> group = declineRewardButtonGroup;
        sequence.AppendCallback([group] { SetInput(group, true); });
    }
    // Kept in the member so that HideButtons, ShowButtons and OnDestroy can stop it.
    animationSequence = sequence;
}

void RewardPanel::OnClaimRewardButtonClicked() {
    HideButtons();
    PlayRewardClaim();
    // Set before the request, because OnAdFinished drops an answer while this is false, even one
    // that arrives during the Raise.
    adPending_ = true;
    AdRequested::Raise(AdType::Rewarded, std::string(AdSourceId));
}

void RewardPanel::OnClaimRewardBasicButtonClicked() {
    HideButtons();
    PlayRewardClaim();
    Claim();
}

void RewardPanel::OnDeclineRewardButtonClicked() {
    HideButtons();
    // Marks the opening as settled, so a late ad answer cannot claim after a decline. If a claim
    // has already begun, the progress is not taken again and the panel just closes.
    if (!claimed_) {
        claimed_ = true;
        ResetRewardProgress();
    }
    Hide(true);
}

void RewardPanel::OnAdFinished(const AdFinished& record) {
    if (record.SourceId != AdSourceId) return;
    // A watched ad is answered twice, Watched and then Skipped as it closes;
    // after a claim has begun neither may bring the buttons back (a second
    // tap would grant twice). An answer this opening did not ask for (a
    // closed panel, a stale report) is no answer to it.
    if (claimed_ || !adPending_) return;
    // One request accepts one answer. Skipped brings the buttons back, and a further answer is
    // dropped until the ad button is tapped again.
    adPending_ = false;
    if (record.AdResult == AdResult::Watched) {
        Claim();
    } else {
        ShowButtons();
    }
}

void RewardPanel::ResetRewardProgress() { GameState::Default().Get<RewardProgressSavable>().SetValue(0); }

void RewardPanel::Claim() {
    if (claimed_) return;
    // Set before anything is given, so a repeated call during the subpanel's animation returns
    // above.
    claimed_ = true;
    UpdateSubtitle(false);
    ResetRewardProgress();
    RewardSubpanel* subpanel = currentSubpanel.Get();
    // The chosen subpanel may be gone by now; closing still leads through OnHide, so the level
    // flow goes on.
    if (subpanel == nullptr) {
        Hide(true);
        return;
    }
    // Closing waits for the subpanel's callback. The lambda holds a plain this, so the panel has
    // to outlive that animation.
    subpanel->Claim([this] { Hide(true); });
}

}  // namespace sr
