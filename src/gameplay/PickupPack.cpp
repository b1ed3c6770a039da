/*
 * Ends a pack's use by deactivating its object; nothing is freed here.
 */
#include "gameplay/PickupPack.h"

#include "platform/scene/GameObject.h"

namespace sr {

void PickupPack::Destroy() { gameObject().SetActive(false); }

}  // namespace sr
