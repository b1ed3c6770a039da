#pragma once

#include <string>

#include "foundation/persistence/InsertionOrderedMap.h"
#include "foundation/persistence/Savable.h"

namespace sr {

// A savable holding a map, stored as the member "Dictionary" (keys are
// written with their first letter upper-cased and read back as stored).
// The game's only use is a map from std::string to bool.
template <class TKey, class TValue>
class DictionarySavable : public Savable {
public:
    // Looks `key` up; when it is there, copies its value to `value` and
    // returns true, else leaves `value` alone.
    bool TryGetValue(const TKey& key, TValue& value) const;

    // Writes "Dictionary" with every entry, in the order the keys joined.
    void WriteStored(SavableJsonWriter& writer) const override;
    // Fills the map straight from "Dictionary", raising nothing; for a key
    // stored twice the later value wins.
    void ReadStored(const StoredElement& element) override;

protected:
    DictionarySavable() = default;

    // Adds the pair, then raises SavableChanged. The key must be absent
    // (callers check first); a key already there is left as it is, with a
    // warning, and nothing is raised.
    void Add(const TKey& key, TValue value);

    // Removes the key when it is there, then raises SavableChanged whether or
    // not the map changed.
    void Remove(const TKey& key);

    InsertionOrderedMap<TKey, TValue> dictionary;
};

extern template class DictionarySavable<std::string, bool>;

}  // namespace sr
