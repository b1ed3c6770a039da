#pragma once

// An enumeration whose member names are known at run time, declared once:
//
//     SR_ENUM(LevelResult, Failed, Completed, Exited)
//
// declares, in the enclosing namespace,
//     enum class LevelResult : std::int32_t { Failed, Completed, Exited };
//     LevelResultNames   every member name, in order of value;
//     LevelResultCount   the number of members;
//     ToString(value)    the member name, as used in traces, analytics values
//                        and pool tags; empty for a value that names no member;
//     ParseLevelResult(text)  the member of that exact name, or nothing;
//     EnumMemberValues(value) every member, in order of value (found by
//                        argument-dependent look-up, for code that walks any
//                        enumeration, such as ExtensionMethods::GetFlags).
// Members take the values 0, 1, 2... in the order written: stored files and
// designs keep enumerations by value, so a member is only ever added last.

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "foundation/events/MacroForEach.h"

namespace sr::detail {

constexpr std::string_view MemberName(std::span<const std::string_view> names, std::int32_t value) {
    return value >= 0 && static_cast<std::size_t>(value) < names.size() ? names[value] : std::string_view{};
}

// True when no name carries a value of its own ("A = 3"): the names are
// looked up by value, so the values must be 0, 1, 2...
constexpr bool ValuesInOrder(std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        if (name.find('=') != std::string_view::npos) return false;
    }
    return true;
}

// The value of the member named `text`; -1 when none is.
constexpr std::int32_t MemberValue(std::span<const std::string_view> names, std::string_view text) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Every value 0...Count-1 of E, in order.
template <class E, std::size_t... Values>
constexpr std::array<E, sizeof...(Values)> AllMembers(std::index_sequence<Values...>) {
    return {static_cast<E>(Values)...};
}

}  // namespace sr::detail

#define SR_ENUM(Name, ...)                                                                                \
    enum class Name : std::int32_t { __VA_ARGS__ };                                                       \
    inline constexpr std::string_view Name##Names[] = {SR_FOR_EACH_COMMA(SR_DETAIL_STRING, __VA_ARGS__)}; \
    inline constexpr int Name##Count = static_cast<int>(std::size(Name##Names));                          \
    constexpr std::string_view ToString(Name value) {                                                     \
        return ::sr::detail::MemberName(Name##Names, static_cast<std::int32_t>(value));                   \
    }                                                                                                     \
    constexpr std::optional<Name> Parse##Name(std::string_view text) {                                    \
        const std::int32_t value = ::sr::detail::MemberValue(Name##Names, text);                          \
        return value >= 0 ? std::optional<Name>(static_cast<Name>(value)) : std::nullopt;                 \
    }                                                                                                     \
    constexpr std::array<Name, std::size(Name##Names)> EnumMemberValues(Name) {                           \
        return ::sr::detail::AllMembers<Name>(std::make_index_sequence<std::size(Name##Names)>{});        \
    }                                                                                                     \
    static_assert(::sr::detail::ValuesInOrder(Name##Names), #Name ": members take the values 0, 1, 2... in order")
