#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "foundation/persistence/Savable.h"

namespace sr {

// A savable holding one value of type T: bool, int or std::string. Only
// `Value` is stored.
//
// A concrete class whose default differs from the base's (false, 0, "")
// overrides DefaultValue and starts from it in its own constructor,
// `internalValue = DefaultValue();` — a base constructor cannot reach an
// override in C++.
template <class T>
class SingleValueSavable : public Savable {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>,
                  "a single-value savable holds a bool, an int or a std::string");

public:
    // The value. Reading it marks the savable as read, so that every later
    // write that changes the value is announced. The reference is valid until
    // the next write.
    const T& Value() {
        isInitialized = true;
        return internalValue;
    }

    // Stores `value`. Raises SavableChanged (before returning, when called
    // outside any dispatch) if the savable had been read or written since it
    // was created and `value` differs from the value held; the first write to
    // an untouched savable raises nothing, and neither does writing the value
    // it already holds.
    void SetValue(T value) {
        const bool wasInitialized = isInitialized;
        const bool changed = !(internalValue == value);
        internalValue = std::move(value);
        if (wasInitialized && changed) RaiseSavableChanged();
        isInitialized = true;
    }

    // The set has stored the value: later changes are announced.
    void MarkStored() override { isInitialized = true; }

    // Writes "Value" from the held value; does not count as a read.
    void WriteStored(SavableJsonWriter& writer) const override;
    // Restores "Value" through a first write, so it raises nothing; an absent
    // Value leaves the default in place and the savable untouched.
    void ReadStored(const StoredElement& element) override;

protected:
    SingleValueSavable() = default;

    // The value a new object starts with.
    virtual T DefaultValue() const { return T{}; }

    // What a stored value becomes when it is read back; a savable whose values
    // have limits brings a stored value outside them into range here.
    virtual T Admit(T stored) const { return stored; }

    T internalValue{};

private:
    bool isInitialized = false;
};

extern template class SingleValueSavable<bool>;
extern template class SingleValueSavable<int>;
extern template class SingleValueSavable<std::string>;

}  // namespace sr
