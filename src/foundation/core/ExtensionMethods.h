#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "foundation/core/Bounds.h"
#include "foundation/core/MathUtils.h"
#include "foundation/core/MemberRegistry.h"
#include "platform/core/Random.h"

namespace platform {
class Camera;
}

namespace sr {

// Operations on numbers, vectors, texts, lists, dictionaries, enumerations
// and named members that the game's code reaches for. Stateless; random
// picks come from platform::Random. Where a call has no sensible result (a
// position past the end of a list, a float that is no int) it throws; it
// never reads or writes out of bounds. Main thread only.
class ExtensionMethods {
public:
    // The platform's line separator (a line feed on every target).
    static constexpr std::string_view NewLine = "\n";

    // ---- forwarded to MathUtils ----
    static float Round2dec(float input) { return MathUtils::Round2dec(input); }
    static float Round6dec(float input) { return MathUtils::Round6dec(input); }
    static bool UseToRandomChance(float chance) { return MathUtils::RandomChance(chance); }
    static glm::vec3 SetX(glm::vec3 v, float x) { return MathUtils::UpdateVec3X(v, x); }
    static glm::vec3 SetY(glm::vec3 v, float y) { return MathUtils::UpdateVec3Y(v, y); }
    static glm::vec3 SetZ(glm::vec3 v, float z) { return MathUtils::UpdateVec3Z(v, z); }
    static glm::vec2 SetX(glm::vec2 v, float x) { return MathUtils::UpdateVec2X(v, x); }
    static glm::vec2 SetY(glm::vec2 v, float y) { return MathUtils::UpdateVec2Y(v, y); }
    static glm::vec2 Rotate(glm::vec2 v, float degrees) { return MathUtils::RotateVector2(v, degrees); }
    static glm::vec3 RotateByZ(glm::vec3 v, float degrees) { return MathUtils::RotateVector3ByZ(v, degrees); }
    static bool IsAlmostEqual(float x, float y) { return MathUtils::IsAlmostEqual(x, y); }

    // ---- numbers and texts ----
    // minimum <= value <= maximum, both bounds included.
    template <class T>
    static bool IsInRange(const T& value, const T& minimum, const T& maximum) {
        return minimum <= value && value <= maximum;
    }

    // `value` as a number text of the current culture with one decimal and
    // group separators ("1,234.5"; "1.234,5" in German).
    static std::string ToGuiString(float value);

    // `text` cut into lines at the newline characters, empty lines dropped,
    // the first `linesToRemoveNum` lines left out (none for 0 or less) and
    // the rest joined with NewLine.
    static std::string RemoveFirstLines(std::string_view text, int linesToRemoveNum);

    // `value` rounded to the nearest int (exact halves to the even one),
    // up, or down. Throws std::out_of_range for NaN and for results that no
    // int can hold.
    static int RoundToInt(float value);
    static int CeilToInt(float value);
    static int FloorToInt(float value);

    // The smallest power of two >= value; 1 below 2 (5 gives 8, 8 gives 8).
    // Throws std::overflow_error above 2^30, whose power of two no int holds.
    static int CeilPower2(int value);
    // The largest power of two <= value; 1 for 0 and below (5 gives 4).
    static int FloorPower2(int value);

    // The box an orthographic camera sees: centred on the camera, 2 x its
    // orthographicSize high, as wide as the screen's proportions make that,
    // with depth extent 100. Throws std::domain_error for a screen without height.
    static Bounds GetOrthographicBounds(const platform::Camera& camera);

    // True above 0, false for 0, `defaultValue` below 0.
    static bool ToBool(int value, bool defaultValue) { return value > 0 ? true : (value == 0 ? false : defaultValue); }
    // 1 for true, 0 for false.
    static int ToInt(bool value) { return value ? 1 : 0; }

    // `amount` as a sum of `isoCurrencyCode` ("USD", case not minded) in the
    // first culture that pays in it ("$1,234.50"); for a currency no culture
    // uses, a number text with two decimals in the current culture.
    static std::string ToCurrencyString(double amount, std::string_view isoCurrencyCode);

    // ---- members by name (see MemberRegistry) ----
    // The member `name` of `source`: looked up from the class the object
    // really has (for a polymorphic class) when that class registered
    // members, else from T. Empty when source is null or nothing has that name.
    template <class T>
    static std::any GetValue_Imp(const T* source, std::string_view name) {
        if (source == nullptr) return {};
        const auto [type, object] = Registered(source);
        return MemberRegistry::Read(type, object, name);
    }
    // Element `index` of that member; empty when it is no range or too short
    // (a negative index included).
    template <class T>
    static std::any GetValue_Imp(const T* source, std::string_view name, int index) {
        if (source == nullptr || index < 0) return {};
        const auto [type, object] = Registered(source);
        return MemberRegistry::ReadElement(type, object, name, static_cast<std::size_t>(index));
    }

    // ---- enumerations (those with EnumMemberValues, as SR_ENUM declares) ----
    // Every member that `e` has as a flag ((e & m) == m), in order of value;
    // a zero member always qualifies.
    template <class E>
    static std::vector<E> GetFlags(E e) {
        std::vector<E> flags;
        for (const E member : EnumMemberValues(E{})) {
            if ((IntValue(e) & IntValue(member)) == IntValue(member)) flags.push_back(member);
        }
        return flags;
    }
    // The same without the members whose value is 0 or less.
    template <class E>
    static std::vector<E> GetFlagsWithoutNone(E e) {
        std::vector<E> flags = GetFlags(e);
        std::erase_if(flags, [](E member) { return IntValue(member) <= 0; });
        return flags;
    }
    template <class E>
        requires std::is_enum_v<E>
    static int IntValue(E e) {
        return static_cast<int>(e);
    }

    // ---- lists ----
    // A uniformly picked element (one draw); null for an empty list.
    template <class List>
    static auto GetRandomElement(List& list) -> decltype(std::addressof(list[0])) {
        if (std::ranges::empty(list)) return nullptr;
        const auto size = static_cast<int>(std::min<std::size_t>(std::ranges::size(list), std::numeric_limits<int>::max()));
        return std::addressof(list[static_cast<std::size_t>(platform::Random::Range(0, size))]);
    }

    // Inserts `item` (the `items`) before position `index` (0...size) and
    // returns the list. Throws std::out_of_range for a position outside it.
    template <class T, class Item>
    static std::vector<T>& AddAt(std::vector<T>& list, int index, Item&& item) {
        list.insert(list.begin() + InsertPosition(list.size(), index), std::forward<Item>(item));
        return list;
    }
    template <class T, std::ranges::input_range Items>
    static std::vector<T>& AddRangeAt(std::vector<T>& list, int index, const Items& items) {
        const std::size_t at = InsertPosition(list.size(), index);
        std::vector<T> copied(std::ranges::begin(items), std::ranges::end(items));  // items may be list itself
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), copied.begin(), copied.end());
        return list;
    }

    // Removes the first occurrence of each of `items` (items absent are
    // skipped) and returns the list.
    template <class T, std::ranges::input_range Items>
    static std::vector<T>& Remove(std::vector<T>& list, const Items& items) {
        std::vector<T> toRemove(std::ranges::begin(items), std::ranges::end(items));  // items may be list itself
        for (const T& item : toRemove) {
            if (const auto found = std::ranges::find(list, item); found != list.end()) list.erase(found);
        }
        return list;
    }

    // Calls `action(element)` or `action(element, index)` for every element
    // in order and returns the source.
    template <std::ranges::range Source, class Action>
    static Source& ForEach(Source& source, Action action) {
        int index = 0;
        for (auto&& element : source) {
            if constexpr (std::is_invocable_v<Action&, decltype(element), int>) {
                action(element, index);
            } else {
                action(element);
            }
            ++index;
        }
        return source;
    }

    // A lazy view of `source` yielding each element whose key has not come
    // before, in order. Each pass over the view starts with no keys seen.
    // The source must outlive the view.
    template <std::ranges::input_range Source, class KeySelector>
    static auto DistinctBy(const Source& source, KeySelector keySelector);

    // The element with the smallest (largest) getter value, the first one on
    // a tie; null for an empty source.
    template <std::ranges::forward_range Source, class Getter>
    static auto MinObject(Source& source, Getter getter) {
        return Extreme(source, getter, std::less<>{});
    }
    template <std::ranges::forward_range Source, class Getter>
    static auto MaxObject(Source& source, Getter getter) {
        return Extreme(source, getter, std::greater<>{});
    }

    // ---- dictionaries (std::map, std::unordered_map, ...) ----
    // Adds `incrementBy` to the value under `key` (0 when absent).
    template <class Map>
        requires std::is_arithmetic_v<typename Map::mapped_type>
    static void Increment(Map& dict, const typename Map::key_type& key, typename Map::mapped_type incrementBy) {
        dict[key] += incrementBy;  // an absent key starts value-initialised, that is at 0
    }
    // The value under `key`, or `defaultValue` when the key is absent.
    template <class Map>
    static typename Map::mapped_type GetValueOrDefault(const Map& dict, const typename Map::key_type& key,
                                                       const typename Map::mapped_type& defaultValue = {}) {
        const auto found = dict.find(key);
        return found != dict.end() ? found->second : defaultValue;
    }
    // A new dictionary with the same pairs.
    template <class Map>
    static Map ShallowCopy(const Map& dict) {
        return Map(dict.begin(), dict.end());
    }
    // For every key of `sumWith`: sumTo[key] = (its value in sumTo or 0) + its value in sumWith.
    template <class Map>
        requires std::is_arithmetic_v<typename Map::mapped_type>
    static void Sum(Map& sumTo, const Map& sumWith) {
        Zip(sumTo, sumWith, std::plus<typename Map::mapped_type>{});
    }
    // For every key of `zipWith`: zipTo[key] = zipFunction(its value in zipTo or 0, its value in zipWith).
    template <class Map, class Function>
        requires std::is_arithmetic_v<typename Map::mapped_type>
    static void Zip(Map& zipTo, const Map& zipWith, Function zipFunction) {
        using Value = typename Map::mapped_type;
        if (&zipTo == &zipWith) {  // writing into the map being walked: walk a copy
            const Map copy = zipWith;
            Zip(zipTo, copy, std::move(zipFunction));
            return;
        }
        for (const auto& [key, value] : zipWith) {
            zipTo[key] = static_cast<Value>(zipFunction(GetValueOrDefault(zipTo, key, Value{}), value));
        }
    }

private:
    template <class Source, class Key>
    class DistinctView;

    static std::size_t InsertPosition(std::size_t size, int index);

    template <class T>
    static std::pair<std::type_index, const void*> Registered(const T* source) {
        if constexpr (std::is_polymorphic_v<T>) {
            const std::type_index actual = typeid(*source);
            if (actual != typeid(T) && MemberRegistry::IsRegistered(actual)) {
                return {actual, dynamic_cast<const void*>(source)};
            }
        }
        return {typeid(T), static_cast<const void*>(source)};
    }

    template <class Source, class Getter, class Better>
    static auto Extreme(Source& source, Getter& getter, Better better) {
        using Pointer = decltype(std::addressof(*std::ranges::begin(source)));
        Pointer best = nullptr;
        std::optional<std::remove_cvref_t<std::invoke_result_t<Getter&, decltype(*best)>>> bestValue;
        for (auto it = std::ranges::begin(source); it != std::ranges::end(source); ++it) {
            auto value = std::invoke(getter, *it);
            if (best == nullptr || better(value, *bestValue)) {
                best = std::addressof(*it);
                bestValue = std::move(value);
            }
        }
        return best;
    }
};

template <class Source, class Key>
// A view through view_base rather than view_interface: clang 14 checks the
// latter's constraints on the class while it is still incomplete and keeps
// the answer, so the view would be no range there.
class ExtensionMethods::DistinctView : public std::ranges::view_base {
public:
    using KeySelector = std::function<Key(const std::ranges::range_value_t<const Source>&)>;

    DistinctView(const Source& source, KeySelector keySelector)
        : source_(&source), keySelector_(std::make_shared<const KeySelector>(std::move(keySelector))) {}

    // Independent of the view object, so a view may be copied or moved while
    // it is walked; copies of one iterator share the keys seen so far.
    class Iterator {
    public:
        using value_type = std::ranges::range_value_t<const Source>;
        using difference_type = std::ptrdiff_t;
        using Base = std::ranges::iterator_t<const Source>;

        Iterator() = default;
        Iterator(const Source* source, std::shared_ptr<const KeySelector> keySelector)
            : source_(source),
              keySelector_(std::move(keySelector)),
              at_(std::ranges::begin(*source)),
              seen_(std::make_shared<std::unordered_set<Key>>()) {
            SkipSeen();
        }

        decltype(auto) operator*() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            SkipSeen();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) {
            return it.source_ == nullptr || it.at_ == std::ranges::end(*it.source_);
        }

    private:
        // Moves to the next element whose key is new, and marks that key seen.
        void SkipSeen() {
            for (; at_ != std::ranges::end(*source_); ++at_) {
                if (seen_->insert((*keySelector_)(*at_)).second) return;
            }
        }

        const Source* source_ = nullptr;
        std::shared_ptr<const KeySelector> keySelector_;
        Base at_{};
        std::shared_ptr<std::unordered_set<Key>> seen_;
    };

    Iterator begin() const { return Iterator(source_, keySelector_); }
    std::default_sentinel_t end() const { return {}; }

private:
    const Source* source_;
    std::shared_ptr<const KeySelector> keySelector_;
};

template <std::ranges::input_range Source, class KeySelector>
auto ExtensionMethods::DistinctBy(const Source& source, KeySelector keySelector) {
    using Key = std::remove_cvref_t<std::invoke_result_t<KeySelector&, const std::ranges::range_value_t<const Source>&>>;
    return DistinctView<Source, Key>(source, std::move(keySelector));
}

}  // namespace sr
