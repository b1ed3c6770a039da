/*
 * Keeps a table of type-erased member readers for each class and looks them up by name along the
 * chain of bases. Registration fills the table through Declare, AddMember and SetBase; Read and
 * ReadElement then share Find, which returns the matching entry together with the object pointer
 * adjusted to the class that declared it. The two belong together, because a reader casts the
 * untyped pointer straight to its own class. The table has no lock.
 */
#include "foundation/core/MemberRegistry.h"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sr {

namespace {

struct MemberEntry {
    std::string name;
    MemberRegistry::Reader read;
    MemberRegistry::ElementReader element;
};

// SetBase writes base and toBase together, so toBase may be called whenever base has a value.
struct ClassMembers {
    std::vector<MemberEntry> fields;
    std::vector<MemberEntry> properties;
    std::optional<std::type_index> base;
    MemberRegistry::BaseCast toBase = nullptr;
};

// Built on the first call, so namespace-scope initializers in other source files can register in
// whatever order they run.
std::unordered_map<std::type_index, ClassMembers>& Classes() {
    static std::unordered_map<std::type_index, ClassMembers> classes;
    return classes;
}

const MemberEntry* Named(const std::vector<MemberEntry>& members, std::string_view name) {
    for (const MemberEntry& member : members) {
        if (member.name == name) return &member;
    }
    return nullptr;
}

// The member Read picks, with the object adjusted to the class that has it.
std::pair<const MemberEntry*, const void*> Find(std::type_index type, const void* object, std::string_view name) {
    const auto& classes = Classes();
    // Bounded by the number of classes, so a base declared in a loop cannot hang the search.
    for (std::size_t step = 0; object != nullptr && step <= classes.size(); ++step) {
        const auto found = classes.find(type);
        // A base named through SetBase need not be registered itself; the search then ends here
        // with no match.
        if (found == classes.end()) break;
        const ClassMembers& members = found->second;
        // Both lists of a class come before its base, so a derived property hides a base field of
        // the same name.
        if (const MemberEntry* field = Named(members.fields, name)) return {field, object};
        if (const MemberEntry* property = Named(members.properties, name)) return {property, object};
        if (!members.base) break;
        // With multiple inheritance a base part can start at a different address, so pointer and
        // type must advance together.
        object = members.toBase(object);
        type = *members.base;
    }
    return {nullptr, nullptr};
}

}  // namespace

// An existing entry is left untouched, so registering a class again adds to its members.
void MemberRegistry::Declare(std::type_index type) { Classes().try_emplace(type); }

bool MemberRegistry::IsRegistered(std::type_index type) { return Classes().contains(type); }

void MemberRegistry::AddMember(std::type_index type, std::string name, bool isField, Reader read,
                               ElementReader element) {
    ClassMembers& members = Classes()[type];
    std::vector<MemberEntry>& list = isField ? members.fields : members.properties;
    // Only the chosen list is checked: a field and a property may share a name, and Find then
    // returns the field.
    if (Named(list, name) != nullptr) {
        throw std::logic_error(std::string("MemberRegistry: ") + type.name() + " already has a " +
                               (isField ? "field" : "property") + " called '" + name + "'");
    }
    list.push_back({std::move(name), std::move(read), std::move(element)});
}

void MemberRegistry::SetBase(std::type_index type, std::type_index base, BaseCast cast) {
    ClassMembers& members = Classes()[type];
    // Naming the same base twice is accepted.
    if (members.base && *members.base != base) {
        throw std::logic_error(std::string("MemberRegistry: ") + type.name() + " already has the base " +
                               members.base->name());
    }
    members.base = base;
    members.toBase = cast;
}

std::any MemberRegistry::Read(std::type_index type, const void* object, std::string_view name) {
    const auto [member, owner] = Find(type, object, name);
    return member != nullptr ? member->read(owner) : std::any();
}

std::any MemberRegistry::ReadElement(std::type_index type, const void* object, std::string_view name,
                                     std::size_t index) {
    const auto [member, owner] = Find(type, object, name);
    // The element reader is empty for members that are not ranges, and calling an empty
    // std::function would throw.
    if (member == nullptr || !member->element) return {};
    return member->element(owner, index);
}

}  // namespace sr
