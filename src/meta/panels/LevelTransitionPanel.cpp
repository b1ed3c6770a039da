#include "meta/panels/LevelTransitionPanel.h"

#include <glm/vec3.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace sr {

void LevelTransitionPanel::Awake() {
    subscriptions_.Add<&LevelTransitionPanel::OnLevelSummaryFinished>(this);
    subscriptions_.Add<&LevelTransitionPanel::OnReviveDeclined>(this);
    subscriptions_.Add<&LevelTransitionPanel::OnLevelFinished>(this);
}

void LevelTransitionPanel::Start() {
    platform::CanvasGroup* group = content.Get();
    // Without its content the cover cannot be seen opening; the flag is left for a panel that can.
    if (group == nullptr || !platform::Engine::carry().Take(ReopenPending).value_or(false)) {
        Panel::Start();
        return;
    }
    // The base start-up hide would first snap the cover open; the cover must
    // instead be seen closed in the new scene's first frame, then open.
    wasShown = true;
    group->gameObject().SetActive(true);
    group->SetAlpha(1.0f);
    group->SetInteractable(false);
    group->transform().SetLocalScale(glm::vec3(1.0f));
    Hide(true);
}

void LevelTransitionPanel::OnLevelSummaryFinished(const LevelSummaryFinished&) { Show(true); }

void LevelTransitionPanel::OnReviveDeclined(const ReviveDeclined&) { Show(true); }

void LevelTransitionPanel::OnLevelFinished(const LevelFinished& record) {
    if (record.LevelResult == LevelResult::Exited) Show(true);
}

void LevelTransitionPanel::OnShow() {
    Panel::OnShow();
    // Set before the raise: its handlers request the reload.
    platform::Engine::carry().Set(ReopenPending, true);
    LevelTransitionStarted::Raise();
    Hide(true);
}

void LevelTransitionPanel::OnHide() {
    Panel::OnHide();
    if (!wasShown) return;
    platform::Engine::carry().Drop(ReopenPending);
    PauseToggled::Raise(false);
    LevelTransitionFinished::Raise();
}

}  // namespace sr
