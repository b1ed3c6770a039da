#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sr {

// A map that enumerates its entries in the order in which their keys were
// first added, with hashed lookup. A savable's map is written in that order,
// so a stored text reads back and is written again unchanged, and a new entry
// goes to the end. Removing an entry costs linear time (rare: no savable of
// the game removes keys).
template <class K, class V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // The value under `key`, or null. Valid until the map next changes.
    const V* Find(const K& key) const {
        const auto found = index_.find(key);
        return found != index_.end() ? &entries_[found->second].second : nullptr;
    }

    bool Contains(const K& key) const { return index_.find(key) != index_.end(); }

    // Stores `value` under `key`: a new key goes last, an existing key keeps
    // its place and takes the new value.
    void Set(const K& key, V value) {
        const auto [found, added] = index_.try_emplace(key, entries_.size());
        if (added) {
            entries_.emplace_back(key, std::move(value));
        } else {
            entries_[found->second].second = std::move(value);
        }
    }

    // Removes `key`; returns whether it was there.
    bool Erase(const K& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return false;
        const std::size_t at = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t> index_;
};

}  // namespace sr
