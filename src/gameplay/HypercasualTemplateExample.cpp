/*
 * Plays a level by button clicks. A start request sets the goal, zeroes the totals and shows the
 * panel; the score and progress buttons then raise records with the new totals, and the win and
 * fail buttons, or reaching the goal, raise LevelFinished with the score. The panel hides again
 * when a transition starts.
 */
#include "gameplay/HypercasualTemplateExample.h"

#include <algorithm>

#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"

namespace sr {

void HypercasualTemplateExample::Awake() {
    // Gives a button a listener that calls one member function on this object; an unset button is
    // skipped.
    const auto bind = [this](const platform::Handle<platform::Button>& button, void (HypercasualTemplateExample::*click)()) {
        if (platform::Button* b = button.Get()) b->onClick().AddListener([this, click] { (this->*click)(); });
    };
    bind(winButton, &HypercasualTemplateExample::OnWinButtonClicked);
    bind(addScoreButton, &HypercasualTemplateExample::OnAddScoreButtonClicked);
    bind(addProgressButton, &HypercasualTemplateExample::OnAddProgressButtonClicked);
    bind(failButton, &HypercasualTemplateExample::OnFailButtonClicked);
    subscriptions_.Add<&HypercasualTemplateExample::OnLevelStartRequested>(this);
    subscriptions_.Add<&HypercasualTemplateExample::OnLevelTransitionStarted>(this);
    subscriptions_.Add<&HypercasualTemplateExample::OnReviveUsed>(this);
    Hide(true);
}

void HypercasualTemplateExample::OnLevelStartRequested(const LevelStartRequested& record) {
    StartLevel(record.Index);
    // Must follow StartLevel, because the zero progress record carries the goal worked out there.
    ResetScoreAndProgress();
    Show(true);
}

void HypercasualTemplateExample::OnLevelTransitionStarted(const LevelTransitionStarted&) { Hide(true); }

void HypercasualTemplateExample::OnReviveUsed(const ReviveUsed&) {}

void HypercasualTemplateExample::StartLevel(int levelIndex) {
    // Level index 2 needs 30 progress and is announced with a difficulty of about 0.3.
    requiredProgress = (levelIndex + 1) * ProgressPerLevel;
    LevelStarted::Raise(levelIndex, requiredProgress, static_cast<float>(levelIndex + 1) * DifficultyPerLevel);
}

void HypercasualTemplateExample::ResetScoreAndProgress() {
    totalScore = 0;
    totalProgress = 0;
    ScoreAdded::Raise(0, 0, glm::vec3(0.0f));
    LevelProgressAdded::Raise(0, 0, requiredProgress);
}

void HypercasualTemplateExample::OnAddScoreButtonClicked() {
    totalScore += ScoreGained;
    ScoreAdded::Raise(ScoreGained, totalScore, glm::vec3(0.0f));
}

void HypercasualTemplateExample::OnAddProgressButtonClicked() {
    // At level index 0 the goal is 10, so the second click of 5 reaches it and wins the level.
    totalProgress = std::min(totalProgress + ProgressGained, requiredProgress);
    LevelProgressAdded::Raise(ProgressGained, totalProgress, requiredProgress);
    if (totalProgress >= requiredProgress) OnWinButtonClicked();
}

void HypercasualTemplateExample::OnWinButtonClicked() {
    LevelFinished::Raise(GameState::Default().Get<LevelIndexSavable>().Value(), LevelResult::Completed, totalScore);
}

void HypercasualTemplateExample::OnFailButtonClicked() {
    // Null while no start request has been raised; index 0 is reported then.
    const LevelStartRequested* started = LevelStartRequested::Last();
    LevelFinished::Raise(started != nullptr ? started->Index : 0, LevelResult::Failed, totalScore);
}

}  // namespace sr
