#include "meta/collection/ItemCollection.h"

namespace sr {

// The destructor is the type's one out-of-line member, so this file (and the
// registration below) is linked into every program that uses the type.
ItemCollection::~ItemCollection() = default;

namespace {
[[maybe_unused]] const bool registeredItemCollection = Collection<Wearable>::RegisterAs<ItemCollection>("ItemCollection");
}  // namespace

}  // namespace sr
