#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/core/StringVariable.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "platform/async/Routine.h"
#include "platform/core/Handle.h"
#include "platform/scene/SceneCarry.h"
#include "platform/sdk/ReviewManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"

namespace sr {

// Asks for a rating after the completed display levels initialLevel, and
// every power of two from there (4, 8, 16, ... by default), until the
// player has submitted one.
//
// Its own mode shows this panel: a row of stars, a submit and a decline
// button. Four stars or more open the game's store page, fewer the
// feedback mail to SupportEmail; either way RatingSubmitted reports the
// stars and "Rated" = 1 is stored (and flushed), which ends the prompts.
// Declining, or the back key, closes the panel and stores nothing. With
// useSystemReviewAPI the panel never shows: the platform's in-app review is
// requested and launched instead, and nothing is stored (the platform
// decides whether its dialog appears).
//
// When. A qualifying completed level makes the prompt due (showScheduled).
// The end of the level summary (LevelSummaryFinished) also starts the level
// transition, whose reload destroys this panel a quarter second later, so
// the due prompt is handed to the reloaded scene through the scene carry
// (ShowAfterTransition) and shown there once the cover has opened
// (LevelTransitionFinished), over the home screen. A prompt that is due but
// not yet passed on by a summary (a review request failed, then the next
// level was left without one) is handed on as PromptDue when the panel goes.
// In the system mode the review request is prepared once the transition has
// finished and launched as soon as it is ready: a request prepared before
// the reload would go with this panel. A failed request leaves the prompt
// due for the next summary.
//
// Scene building, before activation: content (Panel), rateSubmitButton,
// rateDeclineButton, stars (one star button per star, lowest first, each
// with its filled look as the Image of its first child), SupportEmail and
// the store addresses androidAppId, iosAppId and webPageUrl.
class RatePanel : public platform::Cloneable<RatePanel, Panel> {
public:
    // The preference set to 1 once the player has submitted a rating.
    static constexpr std::string_view RatedKey = "Rated";
    // In the scene carry: a summary ended with the prompt due; the next
    // scene's panel shows it once its transition has finished.
    static constexpr platform::CarryKey<bool> ShowAfterTransition{"RatePanel.showAfterTransition"};
    // In the scene carry: a qualifying level was completed and the prompt
    // has not been shown since; handed on by a panel that goes.
    static constexpr platform::CarryKey<bool> PromptDue{"RatePanel.promptDue"};

    RatePanel();
    // A copy shares no wiring, review client or request with its original.
    RatePanel(const RatePanel& other);
    ~RatePanel() override;

    platform::Handle<StringVariable> SupportEmail;
    platform::Handle<platform::Button> rateSubmitButton;
    platform::Handle<platform::Button> rateDeclineButton;
    std::vector<platform::Handle<platform::Button>> stars;
    int initialLevel = 4;
    bool useSystemReviewAPI = false;
    bool systemReviewAPIRequestPrepared = false;
    bool showScheduled = false;
    int currentRating = 0;
    std::unique_ptr<platform::ReviewManager> reviewManager;
    std::optional<platform::ReviewInfo> playReviewInfo;

    // The store page: the application identifiers of the two stores, and
    // the game's web page where there is no store.
    platform::Handle<StringVariable> androidAppId;
    platform::Handle<StringVariable> iosAppId;
    platform::Handle<StringVariable> webPageUrl;

    // Wires the buttons and stars, subscribes the level records and the
    // back key, and takes what the previous scene's panel handed on.
    void Awake() override;
    // Unwires; hands a due prompt on.
    void OnDestroy() override;

    // SetRating(0), then the base Show.
    void Show(bool shouldAnimate) override;
    // Hide(true), shown or not; never home.
    void OnEscapeClicked(const EscapeClicked& record) override;

    // currentRating = r; stars 1..r show their filled look, the rest not.
    void SetRating(int rating);
    // Whether display level n asks: n >= initialLevel and a power of two.
    bool ShouldShowOnLevel(int displayIndex) const;
    // Opens the mail (below four stars) or the store page, then raises
    // RatingSubmitted(currentRating).
    void Submit();
    void OpenStorePage();
    void OpenSupportEmail();
    // Stores "Rated" = 1 (flushed), Submit(), Hide(true).
    void OnRateSubmitButtonClicked();
    // Hide(true).
    void OnRateDeclineButtonClicked();

    // A completed, qualifying level while not rated: the prompt is due.
    void OnLevelFinished(const LevelFinished& record);
    // A due prompt is to show after the coming transition.
    void OnLevelSummaryFinished(const LevelSummaryFinished& record);
    // Shows (or, in the system mode, prepares and launches) a prompt
    // that a summary left for after the transition.
    void OnLevelTransitionFinished(const LevelTransitionFinished& record);

    // The review steps, over several frames (component routines).
    platform::Routine PreparePlayRequest(bool launchWhenPrepared);
    platform::Routine LaunchPlayRequest();

private:
    void Unwire();

    // A summary has ended with the prompt due; the transition it starts is not over.
    bool showAfterTransition_ = false;
    // A review step is running.
    bool reviewBusy_ = false;
    platform::UiEvent<>::Token submitToken_ = 0;
    platform::UiEvent<>::Token declineToken_ = 0;
    std::vector<platform::UiEvent<>::Token> starTokens_;
    Subscriptions subscriptions_;
};

}  // namespace sr
