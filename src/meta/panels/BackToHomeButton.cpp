/*
 * Keeps one flag, isLevel, in step with the level flow's records and lets it decide what a tap
 * means. With the flag clear, a tap only raises BackToHomeRequested; with it set, the tap ends the
 * level through a series of records and clears the cart's full state.
 */
#include "meta/panels/BackToHomeButton.h"

#include "foundation/events/PanelRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "gameplay/Cart.h"

namespace sr {

void BackToHomeButton::Awake() {
    subscriptions_.Add<&BackToHomeButton::OnLevelStartRequested>(this);
    subscriptions_.Add<&BackToHomeButton::OnLevelTransitionFinished>(this);
}

void BackToHomeButton::OnLevelStartRequested(const LevelStartRequested&) { isLevel = true; }

void BackToHomeButton::OnLevelTransitionFinished(const LevelTransitionFinished&) { isLevel = false; }

void BackToHomeButton::OnPointerClick(const platform::PointerEventData&) {
    if (!isLevel) {
        BackToHomeRequested::Raise();
        return;
    }
    PauseToggled::Raise(true);
    // Last() is null until a first ScoreAdded exists; the level then finishes with a score of 0.
    const ScoreAdded* score = ScoreAdded::Last();
    LevelFinished::Raise(GameState::Default().Get<LevelIndexSavable>().Value(), LevelResult::Exited,
                         score != nullptr ? score->TotalScore : 0);
    CartNotFull::Raise();
    // The abandoned load must not keep the next level's cart closed.
    if (Cart* cart = Cart::instance.Get()) cart->isFull = false;
}

}  // namespace sr
