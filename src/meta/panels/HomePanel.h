#pragma once

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"

namespace sr {

// The home screen, from which levels start. Hidden at start-up; shown
// without animation once the privacy policy counts as accepted, unless the
// very first level is to start at once (hideMenuAtLvl1). Hidden when a level
// starts or another screen is requested; shown again when the level
// transition finishes or the home screen is requested. The back key does
// nothing here.
//
// Scene building: set content, playButton, collectionButton and
// hideMenuAtLvl1 before activation. The panel wires both buttons itself
// (playButton to OnPlayButtonClicked, collectionButton to
// OnCollectionButtonClicked); the scene must not bind them again. Their
// objects are named "playButton" and "collectionButton" for the runner.
class HomePanel : public platform::Cloneable<HomePanel, Panel> {
public:
    platform::Handle<platform::Button> playButton;
    platform::Handle<platform::Button> collectionButton;
    // On the very first level, start it at once instead of showing the home screen.
    bool hideMenuAtLvl1 = false;

    // Wires the buttons and subscribes the handlers below.
    void Awake() override;
    // Hide(false); then TryShow() when the policy was accepted.
    void Start() override;
    void OnDestroy() override;

    // Starts the first level at once (saved index 0 with hideMenuAtLvl1), or
    // shows the home screen without animation.
    virtual void TryShow();
    // Asks for the saved level to start; the level flow answers with LevelStarted.
    void OnPlayButtonClicked();
    // Plays the click, then asks for the collection screen.
    void OnCollectionButtonClicked();

    // TryShow().
    void OnPolicyAccepted(const PolicyAccepted& record);
    // Hide(true).
    void OnLevelStarted(const LevelStarted& record);
    // Show(true).
    void OnLevelTransitionFinished(const LevelTransitionFinished& record);
    // Show(true).
    void OnBackToHomeRequested(const BackToHomeRequested& record);
    // Hide(true): another screen takes over.
    void OnCollectionPanelRequested(const CollectionPanelRequested& record);
    void OnSettingsPanelRequested(const SettingsPanelRequested& record);
    void OnDeveloperPanelRequested(const DeveloperPanelRequested& record);

private:
    platform::UiEvent<>::Token playToken = 0;
    platform::UiEvent<>::Token collectionToken = 0;
    Subscriptions subscriptions_;
};

}  // namespace sr
