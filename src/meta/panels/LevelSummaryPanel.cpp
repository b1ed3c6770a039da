/*
 * Presents a completed level's result, turns its score into reward progress and an amount of
 * currency, and then hands over to the reward panel or ends the summary. Show prepares the hidden
 * buttons and the counter; OnShow starts the conversion sequence and advances the saved level. The
 * buttons either go straight to Transition or ask for a rewarded ad, whose answer comes back
 * through OnAdFinished. Both animations share animationSequence, so starting one kills the other.
 * displayedCurrency, set in Show, is the amount a watched ad credits.
 */
#include "meta/panels/LevelSummaryPanel.h"

#include <algorithm>
#include <string>

#include <glm/vec3.hpp>

#include "foundation/core/SaturatingMath.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/RewardProgressSavable.h"
#include "gameplay/ShopController.h"
#include "meta/panels/ButtonWiring.h"
#include "meta/panels/GroupPose.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace sr {
namespace {

// The level's score: the last ScoreAdded total, 0 before any.
int LevelScore() {
    const ScoreAdded* score = ScoreAdded::Last();
    return score != nullptr ? score->TotalScore : 0;
}

void Block(const platform::Handle<platform::CanvasGroup>& group) {
    if (platform::CanvasGroup* g = group.Get()) g->SetInteractable(false);
}

void Unblock(const platform::Handle<platform::CanvasGroup>& group) {
    if (platform::CanvasGroup* g = group.Get()) g->SetInteractable(true);
}

}  // namespace

// The button tokens, the running sequence, displayedCurrency and the two ad flags are not copied:
// they belong to one showing or one set of bindings, and a copy wires its buttons in its own
// Awake.
LevelSummaryPanel::LevelSummaryPanel(const LevelSummaryPanel& other)
    : platform::Cloneable<LevelSummaryPanel, Panel>(other),
      nextLevelButtonBasicGroup(other.nextLevelButtonBasicGroup),
      nextLevelButtonBasic(other.nextLevelButtonBasic),
      multiplyCurrencyButtonGroup(other.multiplyCurrencyButtonGroup),
      multiplyCurrencyButton(other.multiplyCurrencyButton),
      declineCurrencyButtonGroup(other.declineCurrencyButtonGroup),
      declineCurrencyButton(other.declineCurrencyButton),
      scoreToRewardProgressMultiplierCurve(other.scoreToRewardProgressMultiplierCurve),
      scoreToCurrencyMultiplier(other.scoreToCurrencyMultiplier),
      currencyCounter(other.currencyCounter),
      currencyAnimation(other.currencyAnimation),
      conversionAnimationDelay(other.conversionAnimationDelay),
      conversionAnimationDuration(other.conversionAnimationDuration),
      buttonsAnimationDuration(other.buttonsAnimationDuration),
      declineAnimationDelay(other.declineAnimationDelay) {}

void LevelSummaryPanel::Awake() {
    const std::string prefix = "[LevelSummaryPanel] " + std::string(GetName()) + ": ";
    // Only warns. Later uses check their handles again, so a missing piece drops its own part of
    // the screen and the rest carries on. The buttons are not listed because Wire reports them
    // itself.
    const auto require = [&prefix](bool present, const char* field) {
        if (!present) platform::Log::Warning(prefix + field + " is not set");
    };
    require(nextLevelButtonBasicGroup.Alive(), "nextLevelButtonBasicGroup");
    require(multiplyCurrencyButtonGroup.Alive(), "multiplyCurrencyButtonGroup");
    require(declineCurrencyButtonGroup.Alive(), "declineCurrencyButtonGroup");
    require(scoreToRewardProgressMultiplierCurve.Alive(), "scoreToRewardProgressMultiplierCurve");
    require(scoreToCurrencyMultiplier.Alive(), "scoreToCurrencyMultiplier");
    require(currencyCounter.Alive(), "currencyCounter");
    require(currencyAnimation.Alive(), "currencyAnimation");

    nextLevelToken = ButtonWiring::Wire(*this, nextLevelButtonBasic, "LevelSummaryPanel", "nextLevelButtonBasic",
                                        &LevelSummaryPanel::OnNextLevelButtonBasicClicked);
    multiplyToken = ButtonWiring::Wire(*this, multiplyCurrencyButton, "LevelSummaryPanel", "multiplyCurrencyButton",
                                       &LevelSummaryPanel::OnMultiplyCurrencyButtonClicked);
    declineToken = ButtonWiring::Wire(*this, declineCurrencyButton, "LevelSummaryPanel", "declineCurrencyButton",
                                      &LevelSummaryPanel::OnDeclineCurrencyClicked);
    subscriptions_.Add<&LevelSummaryPanel::OnLevelFinished>(this);
    subscriptions_.Add<&LevelSummaryPanel::OnAdFinished>(this);
}

void LevelSummaryPanel::OnDestroy() {
    ButtonWiring::Unwire(nextLevelButtonBasic, nextLevelToken);
    ButtonWiring::Unwire(multiplyCurrencyButton, multiplyToken);
    ButtonWiring::Unwire(declineCurrencyButton, declineToken);
    // The sequence's callbacks capture this, so it must not outlive the panel.
    animationSequence.Kill();
    Panel::OnDestroy();
}

void LevelSummaryPanel::OnLevelFinished(const LevelFinished& record) {
    // A level left through the home button or the back key finishes as Exited and gets no summary.
    if (record.LevelResult != LevelResult::Completed) return;
    PauseToggled::Raise(true);
    Show(true);
}

void LevelSummaryPanel::Show(bool shouldAnimate) {
    Panel::Show(shouldAnimate);
    // Makes the credit possible once more for this showing; without the reset, a panel that had
    // paid once would never pay again.
    multiplyCredited = false;
    HideButtons();
    // Fixes displayedCurrency for this showing, so the amount credited later is the one on the
    // counter even if the score changes in between.
    UpdateCounters();
    LevelSummaryStarted::Raise();
    VibrationRequested::Raise(VibrationType::Success);
}

void LevelSummaryPanel::OnShow() {
    Panel::OnShow();
    AnimateConversion();
    LevelIndexSavable& index = GameState::Default().Get<LevelIndexSavable>();
    // The limit is applied before the addition, so the index stops at MaxLevelIndex and cannot
    // overflow. Were the maximum 99, an index of 98 would become 99 and 99 would stay 99.
    index.SetValue(std::min(index.Value(), LevelIndexSavable::MaxLevelIndex - 1) + 1);
    AdLureShown::Raise(std::string(AdSourceId));
}

// Each group is blocked as well as hidden: at alpha 0 the decline button is invisible but keeps
// its size, so it is the block that keeps it from being pressed.
void LevelSummaryPanel::HideButtons() {
    Block(nextLevelButtonBasicGroup);
    GroupPose::Scale(nextLevelButtonBasicGroup, 0.0f);
    Block(multiplyCurrencyButtonGroup);
    GroupPose::Scale(multiplyCurrencyButtonGroup, 0.0f);
    // The decline button fades rather than grows; its scale is left alone.
    Block(declineCurrencyButtonGroup);
    GroupPose::Fade(declineCurrencyButtonGroup, 0.0f);
}

// Puts the groups at once into the pose in which the entrance sequence ends, so that a player
// whose ad did not count as watched can choose again.
void LevelSummaryPanel::ShowButtons() {
    Unblock(nextLevelButtonBasicGroup);
    GroupPose::Scale(nextLevelButtonBasicGroup, 1.0f);
    Unblock(multiplyCurrencyButtonGroup);
    GroupPose::Scale(multiplyCurrencyButtonGroup, 1.0f);
    Unblock(declineCurrencyButtonGroup);
    GroupPose::Fade(declineCurrencyButtonGroup, 1.0f);
}

int LevelSummaryPanel::CurrencyAmount() const {
    // With no multiplier set the amount is 0. The product is cut to a whole number: a score of 37
    // times 0.5 is 18.5 and gives 18.
    const float multiplier = scoreToCurrencyMultiplier ? scoreToCurrencyMultiplier->Value : 0.0f;
    return TruncateToInt(static_cast<double>(static_cast<float>(LevelScore()) * multiplier));
}

void LevelSummaryPanel::UpdateCounters() {
    displayedCurrency = CurrencyAmount();
    if (Counter* counter = currencyCounter.Get()) counter->Initialize(displayedCurrency);
}

void LevelSummaryPanel::AppendGrowth(platform::Sequence& sequence,
                                     const platform::Handle<platform::CanvasGroup>& group) {
    platform::CanvasGroup* target = group.Get();
    if (target == nullptr) {
        // Keeps the later entrances on their times.
        sequence.AppendInterval(buttonsAnimationDuration);
        return;
    }
    sequence.Append(
        platform::DOScale(target->transform(), 1.0f, buttonsAnimationDuration).SetEase(platform::Ease::OutBack));
    // The group takes clicks only once it is fully grown. The callback holds its own copy of the
    // handle, since the parameter is a reference and the callback runs long after this method has
    // returned.
    sequence.AppendCallback([group] { Unblock(group); });
}

void LevelSummaryPanel::AnimateConversion() {
    // A sequence left over from an earlier showing would otherwise run beside the new one and
    // convert a second time.
    animationSequence.Kill();
    platform::Sequence sequence = platform::Sequence::Create(Ref());
    sequence.AppendInterval(conversionAnimationDelay);
    sequence.AppendCallback([this] { Convert(); });
    sequence.AppendInterval(conversionAnimationDuration);
    AppendGrowth(sequence, nextLevelButtonBasicGroup);
    AppendGrowth(sequence, multiplyCurrencyButtonGroup);
    sequence.AppendInterval(declineAnimationDelay);
    // A missing decline group needs no filler interval, because nothing follows it in the
    // sequence.
    if (platform::CanvasGroup* decline = declineCurrencyButtonGroup.Get()) {
        const platform::Handle<platform::CanvasGroup> group = declineCurrencyButtonGroup;
        // No ease set: the tween system's default.
        sequence.Append(platform::Tween::To([group] { return group ? group->alpha() : 1.0f; },
                                            [group](float alpha) { GroupPose::Fade(group, alpha); }, 1.0f,
                                            buttonsAnimationDuration)
                            .SetTarget(decline->Ref()));
        sequence.AppendCallback([group] { Unblock(group); });
    }
    animationSequence = sequence;
}

void LevelSummaryPanel::Convert() {
    ConvertCurrency();
    ConvertRewardProgress();
}

void LevelSummaryPanel::ConvertCurrency() {
    // The amount already shows on the counter; this is the show of it.
    if (UIAnimation* animation = currencyAnimation.Get()) animation->Play();
}

void LevelSummaryPanel::ConvertRewardProgress() {
    SavableSet& state = GameState::Default();
    // Convert runs from the sequence, after OnShow has advanced the saved index: when the level at
    // index 4 was completed, the curve is read at 5.
    const int levelIndex = state.Get<LevelIndexSavable>().Value();
    const float factor = scoreToRewardProgressMultiplierCurve
                             ? scoreToRewardProgressMultiplierCurve->Value.Evaluate(static_cast<float>(levelIndex))
                             : 0.0f;
    RewardProgressSavable& progress = state.Get<RewardProgressSavable>();
    const int gained = TruncateToInt(static_cast<double>(static_cast<float>(LevelScore()) * factor));
    // Progress stops at the cap and the surplus is not carried over. Were the cap 100, 80 plus a
    // gain of 35 would be stored as 100. Transition tests against the same cap.
    progress.SetValue(std::min(AddSaturated(gained, progress.Value()), RewardProgressCap));
}

void LevelSummaryPanel::CreditMultipliedCurrency() {
    // One showing pays at most once; Show clears the flag.
    if (multiplyCredited) return;
    multiplyCredited = true;
    CurrencySavable& currency = GameState::Default().Get<CurrencySavable>();
    currency.SetValue(AddSaturated(currency.Value(), displayedCurrency));
}

// Both buttons turn down the ad offer, so they share one way out and nothing extra is credited.
void LevelSummaryPanel::OnNextLevelButtonBasicClicked() { OnDeclineCurrencyClicked(); }

void LevelSummaryPanel::OnDeclineCurrencyClicked() {
    HideButtons();
    Transition();
}

void LevelSummaryPanel::OnMultiplyCurrencyButtonClicked() {
    HideButtons();
    // Cleared before the request, or the answer to this ad would be taken for the closing of an
    // earlier rewarded one and ignored.
    rewarded_ = false;
    AdRequested::Raise(AdType::Rewarded, std::string(AdSourceId));
}

void LevelSummaryPanel::OnAdFinished(const AdFinished& record) {
    // Answers to ads requested under another source id must neither pay nor bring back the buttons
    // here.
    if (record.SourceId != AdSourceId) return;
    // A rewarded ad watched to the end is answered twice, Watched and then
    // Skipped when it closes: once rewarded, the closing is no refusal.
    if (rewarded_) return;
    if (record.AdResult == AdResult::Watched) {
        rewarded_ = true;
        AnimateMultiplyCurrency();
    } else {
        ShowButtons();
    }
}

void LevelSummaryPanel::AnimateMultiplyCurrency() {
    // The entrance sequence may still be running; its remaining steps would show and unblock
    // buttons that HideButtons has just put away.
    animationSequence.Kill();
    platform::Sequence sequence = platform::Sequence::Create(Ref());
    // The credit is made as the effect starts, and Transition follows after the wait, so the
    // balance is already updated when the panel hides.
    sequence.AppendCallback([this] {
        ConvertCurrency();
        CreditMultipliedCurrency();
    });
    sequence.AppendInterval(conversionAnimationDuration);
    sequence.AppendCallback([this] { Transition(); });
    animationSequence = sequence;
}

// The common end of every button's path. It reads the progress stored by Convert, so the
// conversion has to run first for this level's score to count. Exactly one of the two closing
// records is raised, after the panel has been told to hide.
void LevelSummaryPanel::Transition() {
    if (ShopController* shop = ShopController::instance.Get()) {
        shop->ResetStats();
    } else {
        platform::Log::Warning("[LevelSummaryPanel] There is no upgrade shop; the upgrade levels are not reset");
    }
    Hide(true);
    // A full reward progress leads through the reward panel, whose closing
    // raises LevelSummaryFinished in turn.
    if (GameState::Default().Get<RewardProgressSavable>().Value() >= RewardProgressCap) {
        RewardPanelRequested::Raise();
    } else {
        LevelSummaryFinished::Raise();
    }
}

}  // namespace sr
