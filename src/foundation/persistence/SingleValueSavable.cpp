/*
 * Moves the held bool, int or string to and from the "Value" member of a stored element. Writing
 * picks the typed writer call at compile time. Reading goes through the Read overload for T, which
 * checks kind and range and throws SavableFormatException on a mismatch, then through Admit and
 * SetValue.
 */
#include "foundation/persistence/SingleValueSavable.h"

#include <cstdint>
#include <limits>
#include <string>

#include "foundation/persistence/SavableFormatException.h"
#include "foundation/persistence/SavableJsonWriter.h"
#include "foundation/persistence/StoredElement.h"

namespace sr {
namespace {

constexpr std::string_view ValueName = "Value";

// For a stored 1 in a bool savable the message reads "VibrationsSettingSavable's Value is an
// integer, not true or false".
[[noreturn]] void Refuse(const Savable& savable, const nlohmann::json& value, std::string_view expected) {
    throw SavableFormatException(std::string(savable.ClassName()) + "'s Value is " +
                                 std::string(StoredElement::KindName(value.type())) + ", not " + std::string(expected));
}

// The unnamed pointer is a tag that selects the overload by type; callers pass null and it is not
// dereferenced.
bool Read(const Savable& savable, const nlohmann::json& value, bool*) {
    if (!value.is_boolean()) Refuse(savable, value, "true or false");
    return value.get<bool>();
}

int Read(const Savable& savable, const nlohmann::json& value, int*) {
    // A number written as 3.0 is a float to the parser and is refused too, although it is whole.
    if (!value.is_number_integer()) Refuse(savable, value, "an integer");
    constexpr auto Min = std::numeric_limits<int>::min();
    constexpr auto Max = std::numeric_limits<int>::max();
    // The parser keeps non-negative integers as unsigned, so those are compared unsigned first;
    // read as signed, a huge one could wrap to a negative number and seem to fit. 2147483648 is
    // refused, -2147483648 is accepted.
    const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Max)
                                                 : value.get<std::int64_t>() >= Min && value.get<std::int64_t>() <= Max;
    if (!fits) {
        throw SavableFormatException(std::string(savable.ClassName()) + "'s Value " + value.dump() +
                                     " is out of the range of a 32-bit integer");
    }
    return static_cast<int>(value.get<std::int64_t>());
}

std::string Read(const Savable& savable, const nlohmann::json& value, std::string*) {
    if (!value.is_string()) Refuse(savable, value, "a string");
    return value.get<std::string>();
}

}  // namespace

template <class T>
void SingleValueSavable<T>::WriteStored(SavableJsonWriter& writer) const {
    if constexpr (std::is_same_v<T, bool>) {
        writer.BoolMember(ValueName, internalValue);
    } else if constexpr (std::is_same_v<T, int>) {
        writer.IntMember(ValueName, internalValue);
    } else {
        writer.StringMember(ValueName, internalValue);
    }
}

template <class T>
void SingleValueSavable<T>::ReadStored(const StoredElement& element) {
    if (!element.value) return;
    // Read throws before SetValue runs, so a refused element leaves the held value as it was.
    SetValue(Admit(Read(*this, *element.value, static_cast<T*>(nullptr))));
}

// The header declares these three as extern templates, so other files link to the code generated
// here; a further T needs a line in both places and in the header's static_assert.
template class SingleValueSavable<bool>;
template class SingleValueSavable<int>;
template class SingleValueSavable<std::string>;

}  // namespace sr
