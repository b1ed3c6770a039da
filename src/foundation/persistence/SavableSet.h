#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/events/Subscriptions.h"
#include "foundation/persistence/Savable.h"
#include "foundation/persistence/SavableSetSerializer.h"
#include "platform/core/CachedCast.h"

namespace sr {

class PrefsChanged;
class SavableChanged;

// A named group of savables stored as one JSON text under one preference
// key. Whenever any savable changes (SavableChanged, whichever set holds it),
// the set writes its whole content under its key and flushes the store; after
// PrefsChanged it reloads from its key. The game's two sets are
// GameState::Default() and GameSettings::Default(). Main thread only.
class SavableSet {
public:
    // Loads the savables stored under `key` and starts listening to
    // SavableChanged and PrefsChanged. Writes nothing under `key` (a text
    // that cannot all be read is copied under a key of its own).
    explicit SavableSet(std::string key);
    SavableSet(const SavableSet&) = delete;
    SavableSet& operator=(const SavableSet&) = delete;

    // The first savable of the set that is a T (a subclass also matches).
    // When there is none, a new T (holding its default) joins the set, the
    // set is written and flushed, and the new T is returned; no record is
    // raised. Fetch at each use: a reload replaces every object. The
    // reference stays valid for the whole process (objects dropped by a
    // reload are kept, outside the set), but only the set's current object is
    // stored.
    template <class T>
    T& Get() {
        static_assert(std::is_base_of_v<Savable, T>, "a savable set holds savables");
        static_assert(std::is_default_constructible_v<T>, "Get needs a parameterless constructor");
        for (const auto& savable : savables) {
            if (T* found = platform::detail::CachedCast<T, Savable>::From(savable.get())) return *found;
        }
        auto created = std::make_shared<T>();
        T& result = *created;
        Join(std::move(created));
        return result;
    }

    // The preference key the set is stored under.
    const std::string& Key() const { return serializer.Key(); }

    // The number of savables in the set.
    std::size_t Count() const { return savables.size(); }

    // Whether the last load found anything stored under the key (an element
    // of any class, readable or not, or a damaged text): false only on a real
    // first start, or after the key was deleted.
    bool HadStoredElements() const { return hadStoredElements_; }

private:
    void Join(std::shared_ptr<Savable> created);
    void OnSavableChanged(const SavableChanged& record);
    void OnPrefsChanged(const PrefsChanged& record);

    SavableSetSerializer serializer;
    Savables savables;
    // The objects of earlier loads. A caller that kept one against advice
    // still holds a live object, as it would in a garbage-collected engine;
    // it is simply no longer stored. Only a reload adds to it, and a reload
    // follows a deletion of stored keys, which is rare.
    Savables dropped_;
    bool hadStoredElements_ = false;
    Subscriptions subscriptions_;
};

}  // namespace sr
