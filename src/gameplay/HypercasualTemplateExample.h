/*
 * Holds the constants, totals and handlers of a panel whose buttons act out a level: the goal
 * grows with the level index, while score and progress grow by a fixed step per click.
 */
#pragma once

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace sr {

// An example level controller: four buttons drive the level's events with
// fixed arithmetic instead of real gameplay.
class HypercasualTemplateExample : public platform::Cloneable<HypercasualTemplateExample, Panel> {
public:
    // Multiplied by the level index plus one: index 0 needs 10, index 4 needs 50.
    static constexpr int ProgressPerLevel = 10;
    static constexpr float DifficultyPerLevel = 0.1f;
    static constexpr int ScoreGained = 10;
    static constexpr int ProgressGained = 5;

    // Each button may be left unset; Awake then binds no click for it.
    platform::Handle<platform::Button> winButton;
    platform::Handle<platform::Button> addScoreButton;
    platform::Handle<platform::Button> addProgressButton;
    platform::Handle<platform::Button> failButton;

    // Worked out by StartLevel; the progress button never takes totalProgress past it.
    int requiredProgress = 0;
    int totalScore = 0;
    int totalProgress = 0;

    void StartLevel(int levelIndex);
    void ResetScoreAndProgress();
    void OnWinButtonClicked();
    void OnAddScoreButtonClicked();
    void OnAddProgressButtonClicked();
    void OnFailButtonClicked();

    void Awake() override;

    void OnLevelStartRequested(const LevelStartRequested& record);
    void OnLevelTransitionStarted(const LevelTransitionStarted& record);
    void OnReviveUsed(const ReviveUsed& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
