/*
 * Copies the leader's local scale onto this object on Awake and every LateUpdate; without a leader
 * the scale stays.
 */
#include "presentation/hud/ScaleFollower.h"

namespace sr {

void ScaleFollower::Awake() { Follow(); }

void ScaleFollower::LateUpdate() { Follow(); }

void ScaleFollower::Follow() {
    if (const platform::Transform* followed = leader.Get()) transform().SetLocalScale(followed->localScale());
}

}  // namespace sr
