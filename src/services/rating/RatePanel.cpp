/*
 * Decides when to ask the player for a rating and sends the answer on. A completed level sets
 * showScheduled, the end of the summary turns that into showAfterTransition_, and the end of the
 * transition opens this star panel or starts the platform's review flow. Both flags pass through
 * the scene carry, so Awake in the next scene can take them up. The review routines share
 * reviewBusy_, and a failed request makes the prompt due again. On submit, a rating below 4 opens
 * a support mail, any other the store page.
 */
#include "services/rating/RatePanel.h"

#include <bit>
#include <string>

#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/Prefs.h"
#include "meta/panels/ButtonWiring.h"
#include "platform/core/Device.h"
#include "platform/core/Platform.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "services/rating/RatingLinks.h"

namespace sr {

namespace {

// The filled look of a star: the image of its first child.
platform::Image* FillOf(platform::Button& star) {
    platform::Transform* child = star.transform().GetChild(0);
    return child != nullptr ? child->gameObject().GetComponent<platform::Image>() : nullptr;
}

}  // namespace

RatePanel::RatePanel() {
    animationDuration = 0.25f;
    useFadeAnimation = true;
    useScaleAnimation = true;
    scaleOvershoot = 1.0f;
}

// Copies the authored settings alone. Tokens, subscriptions, flags and review state are not taken
// over, as they belong to the original; a new authored field must be added to this list to reach
// the copies.
RatePanel::RatePanel(const RatePanel& other)
    : platform::Cloneable<RatePanel, Panel>(other),
      SupportEmail(other.SupportEmail),
      rateSubmitButton(other.rateSubmitButton),
      rateDeclineButton(other.rateDeclineButton),
      stars(other.stars),
      initialLevel(other.initialLevel),
      useSystemReviewAPI(other.useSystemReviewAPI),
      androidAppId(other.androidAppId),
      iosAppId(other.iosAppId),
      webPageUrl(other.webPageUrl) {}

RatePanel::~RatePanel() = default;

void RatePanel::Awake() {
    submitToken_ = ButtonWiring::Wire(*this, rateSubmitButton, "RatePanel", "rateSubmitButton",
                                      &RatePanel::OnRateSubmitButtonClicked);
    declineToken_ = ButtonWiring::Wire(*this, rateDeclineButton, "RatePanel", "rateDeclineButton",
                                       &RatePanel::OnRateDeclineButtonClicked);
    starTokens_.clear();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        platform::Button* star = stars[i].Get();
        if (star == nullptr) {
            platform::Log::Warning("[RatePanel] " + std::string(GetName()) + ": star " + std::to_string(i + 1) +
                                   " is not set");
            // 0 stands for no listener and keeps starTokens_ in step with stars, so Unwire can
            // pair them by index.
            starTokens_.push_back(0);
            continue;
        }
        const int rating = static_cast<int>(i) + 1;
        starTokens_.push_back(star->onClick().AddListener([this, rating] { SetRating(rating); }));
    }
    if (!SupportEmail) platform::Log::Warning("[RatePanel] " + std::string(GetName()) + ": SupportEmail is not set");
    subscriptions_.Add<&RatePanel::OnLevelFinished>(this);
    subscriptions_.Add<&RatePanel::OnLevelSummaryFinished>(this);
    subscriptions_.Add<&RatePanel::OnLevelTransitionFinished>(this);
    subscriptions_.Add<&RatePanel::OnEscapeClicked>(this);

    platform::SceneCarry& carry = platform::Engine::carry();
    // Take stands before the || so that it runs even when showScheduled is already true.
    showScheduled = carry.Take(PromptDue).value_or(false) || showScheduled;
    showAfterTransition_ = carry.Take(ShowAfterTransition).value_or(false);
}

void RatePanel::Unwire() {
    ButtonWiring::Unwire(rateSubmitButton, submitToken_);
    ButtonWiring::Unwire(rateDeclineButton, declineToken_);
    for (std::size_t i = 0; i < starTokens_.size() && i < stars.size(); ++i) {
        if (starTokens_[i] != 0) ButtonWiring::Unwire(stars[i], starTokens_[i]);
    }
    starTokens_.clear();
    submitToken_ = declineToken_ = 0;
}

void RatePanel::OnDestroy() {
    Unwire();
    // The prompt stays due in the next scene; the one after a summary is already in the carry.
    if (showScheduled) platform::Engine::carry().Set(PromptDue, true);
    Panel::OnDestroy();
}

bool RatePanel::ShouldShowOnLevel(int displayIndex) const {
    // Powers of two from initialLevel on: with 3 it is true for 4, 8 and 16, but not for 2, 5 or
    // 6. The test for above 0 comes before the cast, which would turn the lowest int into a single
    // set bit.
    return displayIndex >= initialLevel && displayIndex > 0 && std::has_single_bit(static_cast<unsigned>(displayIndex));
}

void RatePanel::OnLevelFinished(const LevelFinished& record) {
    if (record.LevelResult != LevelResult::Completed) return;
    if (!ShouldShowOnLevel(record.DisplayIndex())) return;
    // RatedKey is set when the player submits, not on decline or after the platform's review flow,
    // so after those the prompt comes back at a later level.
    if (Prefs::GetInt(RatedKey, 0) == 1) return;
    showScheduled = true;
}

void RatePanel::OnLevelSummaryFinished(const LevelSummaryFinished&) {
    if (!showScheduled) return;
    // Cleared here so that OnDestroy does not also carry the prompt as due, which would prompt
    // again after the next summary.
    showScheduled = false;
    showAfterTransition_ = true;
    // Set before the transition's reload, which follows from the same record.
    platform::Engine::carry().Set(ShowAfterTransition, true);
}

void RatePanel::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    if (!showAfterTransition_) return;
    showAfterTransition_ = false;
    // If this panel lived through the transition, the flag is still in the carry; left there, the
    // next Awake would prompt again.
    platform::Engine::carry().Drop(ShowAfterTransition);
    if (!useSystemReviewAPI) {
        Show(true);
        return;
    }
    if (reviewBusy_) {
        // A step from an earlier prompt is still running: try at the next summary.
        showScheduled = true;
        return;
    }
    if (systemReviewAPIRequestPrepared) {
        StartRoutine(LaunchPlayRequest(), "RatePanel.launch");
    } else {
        StartRoutine(PreparePlayRequest(true), "RatePanel.prepare");
    }
}

platform::Routine RatePanel::PreparePlayRequest(bool launchWhenPrepared) {
    reviewBusy_ = true;
    if (!reviewManager) reviewManager = std::make_unique<platform::ReviewManager>();
    const std::shared_ptr<platform::ReviewOperation> request = reviewManager->RequestReviewFlow();
    while (!request->IsDone()) co_await platform::NextFrame();
    // Cleared before the result is looked at, so the failure path does not leave the panel busy;
    // LaunchPlayRequest sets it again for its own wait.
    reviewBusy_ = false;
    if (!request->error().empty() || !request->info()) {
        platform::Log::Info("[RatePanel] the review request failed: " + request->error() +
                            "; the prompt stays due");
        showScheduled = true;
        co_return;
    }
    playReviewInfo = request->info();
    systemReviewAPIRequestPrepared = true;
    if (launchWhenPrepared) co_await LaunchPlayRequest();
}

platform::Routine RatePanel::LaunchPlayRequest() {
    if (!reviewManager || !playReviewInfo) co_return;
    reviewBusy_ = true;
    const std::shared_ptr<platform::ReviewOperation> launch = reviewManager->LaunchReviewFlow(*playReviewInfo);
    while (!launch->IsDone()) co_await platform::NextFrame();
    // Whatever the platform did, the next prompt asks for a fresh request.
    reviewBusy_ = false;
    playReviewInfo.reset();
    systemReviewAPIRequestPrepared = false;
}

void RatePanel::Show(bool shouldAnimate) {
    // Clears the stars of an earlier opening, so a player who presses none submits 0.
    SetRating(0);
    Panel::Show(shouldAnimate);
}

void RatePanel::OnEscapeClicked(const EscapeClicked&) { Hide(true); }

void RatePanel::SetRating(int rating) {
    currentRating = rating;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        platform::Button* star = stars[i].Get();
        if (star == nullptr) continue;
        // Star i stands for i + 1: rating 3 turns on the fills of the first three stars and turns
        // off the rest.
        if (platform::Image* fill = FillOf(*star)) fill->SetEnabled(static_cast<int>(i) + 1 <= rating);
    }
}

void RatePanel::OnRateSubmitButtonClicked() {
    // Stored and saved before another app is opened, since the system may end the game while it is
    // in the background.
    Prefs::SetInt(RatedKey, 1);
    Prefs::Save();
    Submit();
    Hide(true);
}

void RatePanel::OnRateDeclineButtonClicked() { Hide(true); }

void RatePanel::Submit() {
    // A rating of 0, when no star was pressed, also goes to the support mail.
    if (currentRating < 4) {
        OpenSupportEmail();
    } else {
        OpenStorePage();
    }
    RatingSubmitted::Raise(currentRating);
}

void RatePanel::OpenStorePage() {
    platform::Platform::OpenURL(RatingLinks::StorePage(platform::Device::Info().platform, StringVariable::ValueOr(androidAppId),
                                                       StringVariable::ValueOr(iosAppId), StringVariable::ValueOr(webPageUrl)));
}

void RatePanel::OpenSupportEmail() {
    platform::Platform::OpenURL(
        RatingLinks::SupportMail(StringVariable::ValueOr(SupportEmail), platform::Device::Info().productName));
}

}  // namespace sr
