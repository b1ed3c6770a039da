// The parts of record types that need more than their own header (the side
// effect of building a LevelFinished, the forms of fields read off carried
// objects) and the catalogue of record types.

#include "foundation/events/Records.h"

#include <algorithm>
#include <vector>

#include "foundation/events/CollectibleIdentity.h"
#include "foundation/persistence/Savable.h"
#include "platform/prefs/PreferenceStore.h"

namespace sr {

void LevelFinished::OnBuilt() const {
    // The level panel reads this key to know whether the last level ended
    // without completion; it goes straight to the store, announcing nothing.
    auto& store = platform::PreferenceStore::Current();
    store.SetInt("showed", 1);
    if (LevelResult == sr::LevelResult::Completed) store.SetInt("showed", 0);
}

std::string CollectibleUnlocked::CollectibleId() const { return CollectibleIdentity::UniqueIdOf(Collectible.Name()); }

sr::CollectibleType CollectibleUnlocked::CollectibleType() const {
    return CollectibleIdentity::TypeOf(platform::Object::Find(Collectible.Ref()));
}

void TraceByUniqueId(FieldSink& sink, std::string_view name, const platform::Handle<Collectible>& collectible) {
    sink.Reference(name, CollectibleIdentity::UniqueIdOf(collectible.Name()), collectible.Alive());
}

void TraceByClassName(FieldSink& sink, std::string_view name, const std::shared_ptr<Savable>& savable) {
    sink.Reference(name, savable ? savable->ClassName() : std::string_view{}, savable != nullptr);
}

namespace {

// The entries, last registered first. Constant-initialised, so registrations
// made during static initialisation find it ready in any order.
constinit const detail::RecordRegistration* g_registrations = nullptr;

// Every registration, ordered by type name: the order in which translation
// units initialise differs from build to build.
std::vector<const detail::RecordRegistration*> SortedRegistrations() {
    std::vector<const detail::RecordRegistration*> entries;
    for (const auto* entry = g_registrations; entry != nullptr; entry = entry->next) entries.push_back(entry);
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
    return entries;
}

const std::vector<const detail::RecordRegistration*>& Registrations() {
    static const std::vector<const detail::RecordRegistration*> entries = SortedRegistrations();
    return entries;
}

const detail::RecordRegistration* Find(std::string_view name) {
    const auto& entries = Registrations();
    const auto at = std::lower_bound(entries.begin(), entries.end(), name,
                                     [](const auto* entry, std::string_view key) { return entry->name < key; });
    return at != entries.end() && (*at)->name == name ? *at : nullptr;
}

}  // namespace

detail::RecordRegistration::RecordRegistration(std::string_view name) : name(name), next(g_registrations) {
    g_registrations = this;
}

std::span<const std::string_view> RecordTypeNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const auto* entry : Registrations()) list.push_back(entry->name);
        return list;
    }();
    return names;
}

bool IsRecordTypeName(std::string_view name) { return Find(name) != nullptr; }

}  // namespace sr
