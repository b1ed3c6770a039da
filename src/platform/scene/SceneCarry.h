#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace platform {

// The name of one value carried across scene loads, and its type. Each use
// declares its key once, beside the component that sets it:
//   inline constexpr platform::CarryKey<bool> CoverReopens{"LevelTransitionPanel.reopen"};
// A name belongs to one key; the same name under two types is a mistake.
template <class T>
struct CarryKey {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float>,
                  "the carry keeps flags and small numbers only");
    std::string_view name;
};

// What one scene hands to the next. A scene load destroys every component,
// so a component that must be continued by its counterpart in the reloaded
// scene leaves a value here before it requests the load (or from its
// OnDestroy), and the counterpart takes it when it wakes. Loads never touch
// the values: one stays until it is taken or dropped, or the engine shuts
// down (Engine::Shutdown clears the carry after the last destruction
// callback, so a test's teardown leaves nothing for the next test). Owned by
// the Engine, reached through Engine::carry(). Main thread only.
class SceneCarry {
public:
    // Keeps `value` under `key`, replacing whatever was kept under its name.
    template <class T>
    void Set(CarryKey<T> key, T value) {
        values_.insert_or_assign(std::string(key.name), Value(value));
    }

    // The value kept under `key`, which is removed; none when nothing of
    // type T is kept under its name (then nothing is removed).
    template <class T>
    std::optional<T> Take(CarryKey<T> key) {
        const auto found = values_.find(key.name);
        if (found == values_.end()) return std::nullopt;
        const T* const value = std::get_if<T>(&found->second);
        if (value == nullptr) return std::nullopt;
        const T taken = *value;
        values_.erase(found);
        return taken;
    }

    // Whether a value of type T is kept under `key`; it stays.
    template <class T>
    bool Has(CarryKey<T> key) const {
        const auto found = values_.find(key.name);
        return found != values_.end() && std::holds_alternative<T>(found->second);
    }

    // Removes whatever is kept under `key`'s name; nothing when nothing is.
    template <class T>
    void Drop(CarryKey<T> key) {
        Drop(key.name);
    }

    // Removes every value (engine shutdown).
    void Clear();

    // How many values are kept.
    std::size_t Count() const { return values_.size(); }

private:
    using Value = std::variant<bool, int, float>;

    void Drop(std::string_view name);

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
