#pragma once

#include <functional>
#include <vector>

#include "meta/collection/Collectible.h"
#include "meta/panels/RewardSubpanel.h"
#include "platform/core/Handle.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"

namespace sr {

// The reward of a collectible: one of the collection's RewardProgress items
// that is not unlocked yet, drawn at random when the subpanel opens and
// shown by its preview. A claim unlocks it at once; the claim is over
// rewardAnimationDuration later.
//
// The list of candidates is taken from the collection whenever the panel
// asks whether this reward can be given and when it opens, so an item
// unlocked elsewhere in the meantime (another screen, an earlier claim) is
// never offered.
//
// Scene building, before activation: content (Panel), previewImage (an Image
// inside content). Without a collection in the design data the subpanel is
// never eligible.
class CollectibleRewardSubpanel : public platform::Cloneable<CollectibleRewardSubpanel, RewardSubpanel> {
public:
    CollectibleRewardSubpanel() = default;
    // A copy shares no animation with its original.
    CollectibleRewardSubpanel(const CollectibleRewardSubpanel& other);

    platform::Handle<platform::Image> previewImage;
    platform::Sequence animationSequence;
    // The RewardProgress items not yet unlocked, in collection order, as of
    // the last look at the collection (empty before the first).
    std::vector<platform::Handle<Collectible>> unlockableCollectibles;
    // Seconds from the unlock to the end of the claim.
    float rewardAnimationDuration = 1.0f;
    // The item offered at the last opening; none before.
    platform::Handle<Collectible> randomCollectible;

    // Reports a missing preview image. The collection is read when asked
    // for, not here: a list taken now would be stale at the opening.
    void Awake() override;
    // Stops the claim where it is.
    void OnDestroy() override;

    // Reads the collection again; true when some RewardProgress item is locked.
    bool IsEligible() override;
    // Reads the collection again, draws one candidate uniformly and shows
    // its Preview (the runtime preview once there is one). With no
    // candidate, nothing is offered and the image is left as it is.
    void Initialize() override;
    // Unlocks the offered item (CollectibleUnlocked is raised), takes it off
    // the list, and calls `onComplete` rewardAnimationDuration later. With
    // nothing offered, only the callback follows.
    void Claim(std::function<void()> onComplete) override;

private:
    // unlockableCollectibles = the collection's locked RewardProgress items.
    void RefreshUnlockable();
};

}  // namespace sr
