/*
 * Runs the home screen, from which the player starts a level or opens the collection. The buttons
 * only raise records, and the panel's visibility follows from the records it receives. Playing,
 * for example, raises LevelStartRequested, while the hiding waits for LevelStarted.
 */
#include "meta/panels/HomePanel.h"

#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "meta/panels/ButtonFeedback.h"

namespace sr {

void HomePanel::Awake() {
    // The listeners capture this, so the tokens are kept for OnDestroy to remove them from buttons
    // that are still alive then.
    if (platform::Button* button = playButton.Get()) {
        playToken = button->onClick().AddListener([this] { OnPlayButtonClicked(); });
    }
    if (platform::Button* button = collectionButton.Get()) {
        collectionToken = button->onClick().AddListener([this] { OnCollectionButtonClicked(); });
    }
    subscriptions_.Add<&HomePanel::OnPolicyAccepted>(this);
    subscriptions_.Add<&HomePanel::OnLevelStarted>(this);
    subscriptions_.Add<&HomePanel::OnLevelTransitionFinished>(this);
    subscriptions_.Add<&HomePanel::OnBackToHomeRequested>(this);
    subscriptions_.Add<&HomePanel::OnCollectionPanelRequested>(this);
    subscriptions_.Add<&HomePanel::OnSettingsPanelRequested>(this);
    subscriptions_.Add<&HomePanel::OnDeveloperPanelRequested>(this);
}

void HomePanel::Start() {
    // Hides the panel, so it has to come before TryShow. Without an accepted policy the panel
    // stays hidden here and OnPolicyAccepted calls TryShow later.
    Panel::Start();
    if (GameSettings::Default().Get<PolicyAcceptedSavable>().Value()) TryShow();
}

void HomePanel::OnDestroy() {
    if (platform::Button* button = playButton.Get()) button->onClick().RemoveListener(playToken);
    if (platform::Button* button = collectionButton.Get()) button->onClick().RemoveListener(collectionToken);
    Panel::OnDestroy();
}

void HomePanel::TryShow() {
    // With hideMenuAtLvl1 set, saved index 0 starts the level and leaves the home screen unshown;
    // index 1 goes on to Show.
    if (GameState::Default().Get<LevelIndexSavable>().Value() == 0 && hideMenuAtLvl1) {
        OnPlayButtonClicked();
        return;
    }
    Show(false);
}

void HomePanel::OnPlayButtonClicked() { LevelStartRequested::Raise(GameState::Default().Get<LevelIndexSavable>().Value()); }

void HomePanel::OnCollectionButtonClicked() {
    ButtonFeedback::PlayClick();
    CollectionPanelRequested::Raise();
}

void HomePanel::OnPolicyAccepted(const PolicyAccepted&) { TryShow(); }

void HomePanel::OnLevelStarted(const LevelStarted&) { Hide(true); }

void HomePanel::OnLevelTransitionFinished(const LevelTransitionFinished&) { Show(true); }

void HomePanel::OnBackToHomeRequested(const BackToHomeRequested&) { Show(true); }

void HomePanel::OnCollectionPanelRequested(const CollectionPanelRequested&) { Hide(true); }

void HomePanel::OnSettingsPanelRequested(const SettingsPanelRequested&) { Hide(true); }

void HomePanel::OnDeveloperPanelRequested(const DeveloperPanelRequested&) { Hide(true); }

}  // namespace sr
