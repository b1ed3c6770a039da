/*
 * Keeps one process-wide table of asset types, keyed by name and filled as types register. An
 * asset's loader is found by name, and the reverse lookup turns a C++ type back into its name by
 * scanning the table.
 */
#include "platform/resources/AssetTypes.h"

#include <map>

#include "platform/log/Log.h"

namespace platform {
namespace {
// Function-local, so registrations made while other files are being
// initialized always find it constructed.
std::map<std::string, AssetTypes::Entry, std::less<>>& assetTypeRegistry() {
    static std::map<std::string, AssetTypes::Entry, std::less<>> entries;
    return entries;
}
}  // namespace

void AssetTypes::Add(Entry entry) {
    auto& entries = assetTypeRegistry();
    auto found = entries.find(entry.name);
    if (found != entries.end()) {
        if (found->second.type != entry.type) {
            Log::Warning("[Resources] Asset type name '" + entry.name +
                         "' is registered again for another type; the later registration is used");
        }
        found->second = std::move(entry);
        return;
    }
    // The key is a separate copy, so the stored entry keeps its own name too.
    std::string name = entry.name;
    entries.emplace(std::move(name), std::move(entry));
}

const AssetTypes::Entry* AssetTypes::Find(std::string_view typeName) {
    const auto& entries = assetTypeRegistry();
    auto found = entries.find(typeName);
    return found != entries.end() ? &found->second : nullptr;
}

std::string_view AssetTypes::NameOf(std::type_index type) {
    // Entries are visited in name order, so a type registered as both "B" and "A" is reported as
    // "A".
    for (const auto& [name, entry] : assetTypeRegistry()) {
        if (entry.type == type) return name;
    }
    return {};
}

}  // namespace platform
