#include "presentation/audio/CollectionElementFeaturedAudio.h"

#include "foundation/events/PanelRecords.h"

namespace sr {

void CollectionElementFeaturedAudio::Awake() {
    Audio::Awake();
    AddListener<&CollectionElementFeaturedAudio::OnCollectionElementFeatured>(this);
}

void CollectionElementFeaturedAudio::OnDestroy() {
    Audio::OnDestroy();
    RemoveListener<&CollectionElementFeaturedAudio::OnCollectionElementFeatured>(this);
}

void CollectionElementFeaturedAudio::OnCollectionElementFeatured(const CollectionElementFeatured&) {
    Play(-1);
}

}  // namespace sr
