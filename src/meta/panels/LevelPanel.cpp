/*
 * Shows and hides the in-level interface by level records, pops a one-time hint and lets the back
 * key abandon the level. OnLevelStarted checks and sets the ShowedKey preference itself and starts
 * AnimateHint as a routine, which goes on after the handler has returned.
 */
#include "meta/panels/LevelPanel.h"

#include <string>

#include <glm/vec3.hpp>

#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/Prefs.h"
#include "platform/async/RoutineScheduler.h"
#include "platform/log/Log.h"
#include "platform/tween/TransformTweens.h"

namespace sr {

void LevelPanel::Awake() {
    instance = platform::Handle<LevelPanel>(this);
    if (!buyItAllText) platform::Log::Warning("[LevelPanel] " + std::string(GetName()) + ": no buyItAllText; the hint is not shown");
    subscriptions_.Add<&LevelPanel::OnLevelStarted>(this);
    subscriptions_.Add<&LevelPanel::OnLevelProgressAdded>(this);
    subscriptions_.Add<&LevelPanel::OnLevelFinished>(this);
    subscriptions_.Add<&LevelPanel::OnReviveUsed>(this);
    subscriptions_.Add<&LevelPanel::OnEscapeClicked>(this);
}

void LevelPanel::OnDestroy() {
    // Cleared only while it still points to this panel: a newer panel's Awake may have replaced
    // it, and that one must stay reachable.
    if (instance.Ref() == Ref()) instance = nullptr;
    Panel::OnDestroy();
}

void LevelPanel::OnLevelStarted(const LevelStarted&) {
    Show(true);
    if (Prefs::GetInt(ShowedKey, 0) != 0) return;
    if (buyItAllText) platform::RunAsync(AnimateHint(buyItAllText), "LevelPanel.AnimateHint");
    // Written even when there is no label, so the hint does not come due again until the
    // preference is back at 0.
    Prefs::SetInt(ShowedKey, 1);
}

platform::Routine LevelPanel::AnimateHint(platform::Handle<platform::Text> label) {
    // The growth is not awaited, only the delay is: 0.4 s of growth inside 1200 ms leaves about
    // 0.8 s at full size.
    platform::DOScale(label->transform(), glm::vec3(1.0f), HintGrowSeconds);
    co_await platform::Delay(HintHoldMilliseconds);
    // Throws when the label was destroyed meanwhile, which ends the sequence quietly.
    platform::DOScale(label->transform(), glm::vec3(0.0f), HintShrinkSeconds);
}

void LevelPanel::OnLevelProgressAdded(const LevelProgressAdded& record) {
    if (record.TotalProgress == record.RequiredProgress) Hide(true);
}

void LevelPanel::OnLevelFinished(const LevelFinished&) { Hide(true); }

void LevelPanel::OnReviveUsed(const ReviveUsed&) { Show(true); }

void LevelPanel::OnEscapeClicked(const EscapeClicked&) {
    if (!isShown) return;
    PauseToggled::Raise(true);
    // Null before the first ScoreAdded, which counts as a score of 0.
    const ScoreAdded* score = ScoreAdded::Last();
    LevelFinished::Raise(GameState::Default().Get<LevelIndexSavable>().Value(), LevelResult::Exited,
                         score != nullptr ? score->TotalScore : 0);
}

}  // namespace sr
