#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace sr {

class SavableJsonWriter;
struct StoredElement;

// Base of everything a savable set holds: a typed persistent value. Savables
// live in std::shared_ptr (a set creates them with std::make_shared), so that
// the SavableChanged record they raise can carry them. Main thread only.
class Savable : public std::enable_shared_from_this<Savable> {
public:
    virtual ~Savable() = default;
    Savable(const Savable&) = delete;
    Savable& operator=(const Savable&) = delete;

    // The concrete class's name, as written in the stored type marker. Every
    // concrete class overrides it with its own name, subclasses of concrete
    // classes included.
    virtual std::string_view ClassName() const = 0;

    // Appends the stored members that follow the type marker ("Value" or
    // "Dictionary"). Reads the held value without counting as a read.
    virtual void WriteStored(SavableJsonWriter& writer) const = 0;

    // Restores the stored members of a freshly created object without raising
    // any record. Throws SavableFormatException when a member has the wrong
    // kind or range; the object must then be discarded.
    virtual void ReadStored(const StoredElement& element) = 0;

    // Called by the set that holds it once its value is in the store (created
    // and written, or loaded): from then on every real change is announced,
    // so no change of a held savable can go unsaved.
    virtual void MarkStored() {}

protected:
    Savable() = default;

    // Raises SavableChanged with this savable. A savable that no shared_ptr
    // owns (one built on the stack) raises it with a null Savable field, so a
    // record kept as Last never points at a dead object.
    void RaiseSavableChanged();
};

// The savables of a set, in the order in which they joined it.
using Savables = std::vector<std::shared_ptr<Savable>>;

}  // namespace sr
