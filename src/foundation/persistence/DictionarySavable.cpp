/*
 * Implements a savable map: lookup, changes that announce themselves, and conversion to and from
 * stored form. Add and Remove raise SavableChanged after touching the map, while ReadStored fills
 * it directly and rejects data of the wrong kind by throwing. The bodies are compiled here for the
 * single instantiation at the end.
 */
#include "foundation/persistence/DictionarySavable.h"

#include <cassert>
#include <string>

#include "foundation/persistence/SavableFormatException.h"
#include "foundation/persistence/SavableJsonWriter.h"
#include "foundation/persistence/StoredElement.h"
#include "platform/log/Log.h"

namespace sr {

template <class TKey, class TValue>
bool DictionarySavable<TKey, TValue>::TryGetValue(const TKey& key, TValue& value) const {
    const TValue* found = dictionary.Find(key);
    if (found == nullptr) return false;
    value = *found;
    return true;
}

template <class TKey, class TValue>
void DictionarySavable<TKey, TValue>::Add(const TKey& key, TValue value) {
    assert(!dictionary.Contains(key) && "DictionarySavable::Add needs a key that is not there yet");
    // With asserts compiled out, this check is what keeps the existing value and skips the event.
    if (dictionary.Contains(key)) {
        platform::Log::Warning("[Savable] " + std::string(ClassName()) +
                               ": Add of a key it already holds; left as it was");
        return;
    }
    dictionary.Set(key, std::move(value));
    RaiseSavableChanged();
}

template <class TKey, class TValue>
void DictionarySavable<TKey, TValue>::Remove(const TKey& key) {
    dictionary.Erase(key);
    RaiseSavableChanged();
}

template <class TKey, class TValue>
void DictionarySavable<TKey, TValue>::WriteStored(SavableJsonWriter& writer) const {
    static_assert(std::is_same_v<TKey, std::string> && std::is_same_v<TValue, bool>,
                  "only maps from strings to booleans are stored");
    writer.MapMember("Dictionary", dictionary);
}

template <class TKey, class TValue>
void DictionarySavable<TKey, TValue>::ReadStored(const StoredElement& element) {
    // With no kind recorded for the dictionary, the map keeps what it holds and nothing is thrown.
    if (!element.dictionaryKind) return;
    if (*element.dictionaryKind != nlohmann::json::value_t::object) {
        throw SavableFormatException(std::string(ClassName()) + "'s Dictionary is " +
                                     std::string(StoredElement::KindName(*element.dictionaryKind)) + ", not an object");
    }
    // Entries are checked and set one by one, so those ahead of a non-boolean value are already in
    // the map when the exception leaves.
    for (const auto& [key, value] : element.dictionary) {
        if (!value.is_boolean()) {
            throw SavableFormatException(std::string(ClassName()) + "'s Dictionary holds " +
                                         std::string(StoredElement::KindName(value.type())) +
                                         " where true or false belongs");
        }
        dictionary.Set(key, value.template get<bool>());
    }
}

// The header declares this instantiation extern, so users of the type link against the code
// generated here.
template class DictionarySavable<std::string, bool>;

}  // namespace sr
