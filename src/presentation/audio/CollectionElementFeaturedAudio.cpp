/*
 * Answers CollectionElementFeatured with a random clip; Audio::Awake runs first so that the source
 * exists before the event can arrive.
 */
#include "presentation/audio/CollectionElementFeaturedAudio.h"

#include "foundation/events/PanelRecords.h"

namespace sr {

void CollectionElementFeaturedAudio::Awake() {
    Audio::Awake();
    subscriptions_.Add<&CollectionElementFeaturedAudio::OnCollectionElementFeatured>(this);
}

void CollectionElementFeaturedAudio::OnCollectionElementFeatured(const CollectionElementFeatured&) {
    Play(-1);
}

}  // namespace sr
