/*
 * Feeds the stored reward progress into the inherited bar, at once on start and by Set on later
 * changes.
 */
#include "meta/counters/RewardProgressBar.h"

#include "foundation/persistence/GameState.h"
#include "foundation/persistence/RewardProgressSavable.h"

namespace sr {
namespace {

int StoredProgress() { return GameState::Default().Get<RewardProgressSavable>().Value(); }

}  // namespace

void RewardProgressBar::Awake() {
    ProgressBar::Awake();
    subscriptions_.Add<&RewardProgressBar::OnSavableChanged>(this);
}

void RewardProgressBar::Start() { Initialize(static_cast<float>(StoredProgress())); }

// When another savable changed, the value equals the target, so Set skips the slide but still
// reaches OnAnimationFinished, which decides the shake again.
void RewardProgressBar::OnSavableChanged(const SavableChanged&) { Set(static_cast<float>(StoredProgress())); }

void RewardProgressBar::OnAnimationFinished() {
    UIAnimation* shake = shakeAnimation.Get();
    if (shake == nullptr) return;
    if (StoredProgress() == 100) {
        shake->Play();
    } else {
        shake->Stop();
    }
}

}  // namespace sr
