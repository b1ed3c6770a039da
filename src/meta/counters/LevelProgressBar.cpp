#include "meta/counters/LevelProgressBar.h"

#include <string>

#include "platform/log/Log.h"

namespace sr {

void LevelProgressBar::Awake() {
    ProgressBar::Awake();
    subscriptions_.Add<&LevelProgressBar::OnLevelStarted>(this);
    subscriptions_.Add<&LevelProgressBar::OnLevelProgressAdded>(this);
}

void LevelProgressBar::OnLevelStarted(const LevelStarted& record) {
    requiredProgress = static_cast<float>(record.RequiredProgress);
    Initialize(0.0f);
}

void LevelProgressBar::OnLevelProgressAdded(const LevelProgressAdded& record) {
    if (requiredProgress <= 0.0f) {
        // The level flow never starts a level without a goal; were it to,
        // any progress finishes it, and a division would give no number.
        platform::Log::Warning("[LevelProgressBar] progress added while the level's required progress is " +
                               std::to_string(requiredProgress) + "; the bar is shown full");
        Set(1.0f);
        return;
    }
    Set(static_cast<float>(record.TotalProgress) / requiredProgress);
}

}  // namespace sr
