#pragma once

#include <string>
#include <string_view>

#include "foundation/persistence/InsertionOrderedMap.h"
#include "foundation/persistence/SavableSetSerializer.h"

namespace sr {

// Writes the stored text of a savable set straight into a string, in exactly
// the bytes nlohmann::ordered_json::dump(2) gives for the same document (two
// spaces a level, "\n", ": " after names, "[]" and "{}" when empty). Writing
// directly, instead of building the document first, keeps a rewrite of both
// sets within a few microseconds; strings that need escaping are escaped by
// nlohmann/json itself, so both agree on every byte.
//
// Calls: BeginSet, then per savable BeginElement, its members, EndElement,
// then EndSet. Member names and map keys go through the name resolver.
class SavableJsonWriter {
public:
    using Resolver = SavableSetSerializer::PascalCaseNameContractResolver;

    // Appends to `out`, which must outlive the writer.
    SavableJsonWriter(std::string& out, const Resolver& resolver) : out_(out), resolver_(resolver) {}

    void BeginSet();
    void EndSet();

    // Opens an element with its type marker "<className>, <moduleName>".
    void BeginElement(std::string_view className, std::string_view moduleName);
    void EndElement();

    // One member of the open element.
    void BoolMember(std::string_view name, bool value);
    void IntMember(std::string_view name, int value);
    void StringMember(std::string_view name, std::string_view value);

    // A member holding a savable's map as an object, keys resolved. Two keys
    // that resolve to one name ("hat" and "Hat") are written once, where the
    // first stood, with the later value: what reading the name twice would
    // keep, so the text reads back to exactly what it says.
    void MapMember(std::string_view name, const InsertionOrderedMap<std::string, bool>& map);

    // Appends `text` as a JSON string, quotes included.
    static void AppendString(std::string& out, std::string_view text);

private:
    void MemberName(std::string_view name);
    void MapEntry(std::string_view resolvedKey, bool value);

    std::string& out_;
    const Resolver& resolver_;
    int elements_ = 0;
    int mapEntries_ = 0;
};

}  // namespace sr
