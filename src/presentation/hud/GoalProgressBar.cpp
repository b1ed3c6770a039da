/*
 * Compares the base's amount and the level's startCount with the last shown pair each frame, and
 * moves the bar only when one differs. A level start clears that pair and empties the bar, so the
 * next Update fills it afresh. The goal marker and its label are placed on Awake and again at each
 * level start.
 */
#include "presentation/hud/GoalProgressBar.h"

#include <algorithm>
#include <cmath>

#include "foundation/events/LevelFlowRecords.h"
#include "gameplay/BaseContainer.h"
#include "gameplay/LevelManager.h"
#include "meta/counters/CompositeFormatter.h"

namespace sr {

float GoalProgressBar::FillFor(int amount, int startCount) {
    // A level without goods gives an empty bar rather than a division by zero; otherwise 30 of 40
    // fills 0.75.
    if (startCount <= 0) return 0.0f;
    return std::clamp(static_cast<float>(amount) / static_cast<float>(startCount), 0.0f, 1.0f);
}

float GoalProgressBar::GoalPosition() { return BaseContainer::GoalShare; }

void GoalProgressBar::Awake() {
    ProgressBar::Awake();
    PlaceMarker();
    subscriptions_.Add<&GoalProgressBar::OnLevelStarted>(this);
}

void GoalProgressBar::OnLevelStarted(const LevelStarted&) {
    // -1 stands for nothing shown, so counts equal to the last level's still get through Update's
    // check.
    shownAmount_ = -1;
    shownStart_ = -1;
    Initialize(0.0f);
    PlaceMarker();
}

void GoalProgressBar::PlaceMarker() {
    const float goal = GoalPosition();
    if (platform::RectTransform* marker = goalMarker.Get()) {
        marker->SetAnchors({goal, 0.5f}, {goal, 0.5f});
        marker->SetAnchoredPosition({0.0f, marker->anchoredPosition().y});
    }
    if (platform::Text* label = goalLabel.Get()) {
        CompositeFormatter formatter{"GoalProgressBar"};
        // Rounded because the float product can fall just short of a whole percentage, and a cast
        // would show one less.
        label->SetText(formatter.Format(goalFormat, static_cast<int>(std::lround(goal * 100.0f))));
    }
}

void GoalProgressBar::Update() {
    const BaseContainer* const base = BaseContainer::instance.Get();
    const LevelManager* const level = LevelManager::instance.Get();
    if (base == nullptr || level == nullptr) return;
    if (base->amount == shownAmount_ && level->startCount == shownStart_) return;
    const bool first = shownStart_ != level->startCount;
    shownAmount_ = base->amount;
    shownStart_ = level->startCount;
    const float fill = FillFor(shownAmount_, shownStart_);
    // A new start count with nothing sold goes through Initialize; an amount already above 0 goes
    // through Set even then.
    if (first && shownAmount_ == 0) Initialize(fill);
    else Set(fill);
}

}  // namespace sr
