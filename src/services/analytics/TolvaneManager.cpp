/*
 * Subscribes to level start and level finish records and handles both with empty methods, so
 * nothing follows from them.
 */
#include "services/analytics/TolvaneManager.h"

namespace sr {

void TolvaneManager::Awake() {
    subscriptions_.Add<&TolvaneManager::OnLevelStartRequested>(this);
    subscriptions_.Add<&TolvaneManager::OnLevelFinished>(this);
}

void TolvaneManager::OnLevelStartRequested(const LevelStartRequested&) {}

void TolvaneManager::OnLevelFinished(const LevelFinished&) {}

}  // namespace sr
