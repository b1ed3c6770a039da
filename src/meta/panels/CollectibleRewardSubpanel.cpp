/*
 * Offers one locked RewardProgress collectible and unlocks it on a claim. IsEligible and
 * Initialize both rebuild unlockableCollectibles from the collection; Initialize also draws
 * randomCollectible, which Claim later unlocks, so it has to run before Claim for there to be an
 * item to give. The end of a claim is timed by animationSequence, which OnDestroy kills.
 */
#include "meta/panels/CollectibleRewardSubpanel.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "meta/collection/Collection.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"

namespace sr {

// animationSequence is not in the list and starts out fresh, so a Kill on the copy cannot stop the
// original's claim.
CollectibleRewardSubpanel::CollectibleRewardSubpanel(const CollectibleRewardSubpanel& other)
    : platform::Cloneable<CollectibleRewardSubpanel, RewardSubpanel>(other),
      previewImage(other.previewImage),
      unlockableCollectibles(other.unlockableCollectibles),
      rewardAnimationDuration(other.rewardAnimationDuration),
      randomCollectible(other.randomCollectible) {}

void CollectibleRewardSubpanel::Awake() {
    if (!previewImage) {
        platform::Log::Warning("[CollectibleRewardSubpanel] " + std::string(GetName()) + ": previewImage is not set");
    }
}

void CollectibleRewardSubpanel::OnDestroy() {
    animationSequence.Kill();
    RewardSubpanel::OnDestroy();
}

void CollectibleRewardSubpanel::RefreshUnlockable() {
    // Cleared before the early returns, so with no collection, or more than one, the list stays
    // empty and IsEligible gives false.
    unlockableCollectibles.clear();
    const Collection<>* collection = nullptr;
    try {
        collection = Collection<>::Instance();
    } catch (const std::logic_error&) {
        platform::Log::Warning("[CollectibleRewardSubpanel] The resources hold more than one collection");
        return;
    }
    if (collection == nullptr) return;
    for (const platform::Handle<Collectible>& entry : collection->Collectibles()) {
        const Collectible* collectible = entry.Get();
        if (collectible != nullptr && collectible->Type() == CollectibleType::RewardProgress &&
            !collectible->IsUnlocked()) {
            unlockableCollectibles.push_back(entry);
        }
    }
}

bool CollectibleRewardSubpanel::IsEligible() {
    RefreshUnlockable();
    return !unlockableCollectibles.empty();
}

void CollectibleRewardSubpanel::Initialize() {
    RefreshUnlockable();
    randomCollectible = platform::Handle<Collectible>();
    if (unlockableCollectibles.empty()) return;
    // The return above keeps this range from being empty; three candidates give an index from 0 to
    // 2.
    const auto pick = static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(unlockableCollectibles.size())));
    randomCollectible = unlockableCollectibles[pick];
    if (platform::Image* image = previewImage.Get()) image->SetSprite(randomCollectible->Preview());
}

void CollectibleRewardSubpanel::Claim(std::function<void()> onComplete) {
    // The unlock comes before the wait, so destroying the subpanel during the wait drops the
    // callback but not the item.
    if (Collectible* collectible = randomCollectible.Get()) {
        const auto offered = std::find(unlockableCollectibles.begin(), unlockableCollectibles.end(), randomCollectible);
        if (offered != unlockableCollectibles.end()) unlockableCollectibles.erase(offered);
        collectible->Unlock();
    }
    animationSequence.Kill();
    platform::Sequence sequence = platform::Sequence::Create(Ref());
    sequence.AppendInterval(rewardAnimationDuration);
    sequence.AppendCallback(std::move(onComplete));
    animationSequence = sequence;
}

}  // namespace sr
