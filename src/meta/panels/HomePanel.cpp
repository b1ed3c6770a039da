#include "meta/panels/HomePanel.h"

#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "meta/panels/ButtonFeedback.h"

namespace sr {

void HomePanel::Awake() {
    if (platform::Button* button = playButton.Get()) {
        playToken = button->onClick().AddListener([this] { OnPlayButtonClicked(); });
    }
    if (platform::Button* button = collectionButton.Get()) {
        collectionToken = button->onClick().AddListener([this] { OnCollectionButtonClicked(); });
    }
    AddListener<&HomePanel::OnPolicyAccepted>(this);
    AddListener<&HomePanel::OnLevelStarted>(this);
    AddListener<&HomePanel::OnLevelTransitionFinished>(this);
    AddListener<&HomePanel::OnBackToHomeRequested>(this);
    AddListener<&HomePanel::OnCollectionPanelRequested>(this);
    AddListener<&HomePanel::OnSettingsPanelRequested>(this);
    AddListener<&HomePanel::OnDeveloperPanelRequested>(this);
}

void HomePanel::Start() {
    Panel::Start();
    if (GameSettings::Default().Get<PolicyAcceptedSavable>().Value()) TryShow();
}

void HomePanel::OnDestroy() {
    if (platform::Button* button = playButton.Get()) button->onClick().RemoveListener(playToken);
    if (platform::Button* button = collectionButton.Get()) button->onClick().RemoveListener(collectionToken);
    RemoveListener<&HomePanel::OnPolicyAccepted>(this);
    RemoveListener<&HomePanel::OnLevelStarted>(this);
    RemoveListener<&HomePanel::OnLevelTransitionFinished>(this);
    RemoveListener<&HomePanel::OnBackToHomeRequested>(this);
    RemoveListener<&HomePanel::OnCollectionPanelRequested>(this);
    RemoveListener<&HomePanel::OnSettingsPanelRequested>(this);
    RemoveListener<&HomePanel::OnDeveloperPanelRequested>(this);
    Panel::OnDestroy();
}

void HomePanel::TryShow() {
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
