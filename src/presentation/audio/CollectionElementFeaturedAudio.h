#pragma once

#include "presentation/audio/Audio.h"

namespace sr {

class CollectionElementFeatured;

// Plays a random clip of its list when a collectible is featured in the collection.
// Listens from creation (after the base's subscriptions) to destruction.
class CollectionElementFeaturedAudio final : public platform::Cloneable<CollectionElementFeaturedAudio, Audio> {
public:
    // Plays a random clip (Play(-1)).
    void OnCollectionElementFeatured(const CollectionElementFeatured& record);

    // The base's creation step, then the subscription to CollectionElementFeatured.
    void Awake() override;
};

}  // namespace sr
