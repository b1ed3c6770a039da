/*
 * Keeps a set's savables in step with their stored text. Construction loads them and subscribes; a
 * joining or changed savable then rewrites the whole text, and PrefsChanged replaces every object
 * with a fresh load.
 */
#include "foundation/persistence/SavableSet.h"

#include <iterator>
#include <set>

#include "foundation/events/FoundationRecords.h"
#include "foundation/persistence/SavableRegistry.h"
#include "platform/log/Log.h"

namespace sr {

SavableSet::SavableSet(std::string key) : serializer(std::move(key)) {
    SavableSetSerializer::LoadReport report;
    savables = serializer.Deserialize(&report);
    // A text of just "[" yields no elements but is damaged, so it still counts as something
    // stored.
    hadStoredElements_ = report.elements > 0 || report.damaged;
    for (const auto& savable : savables) savable->MarkStored();
    subscriptions_.Add<&SavableSet::OnSavableChanged>(this);
    subscriptions_.Add<&SavableSet::OnPrefsChanged>(this);
}

void SavableSet::Join(std::shared_ptr<Savable> created) {
    const std::string_view name = created->ClassName();
    if (!SavableRegistry::IsRegistered(name)) {
        // Written, but the next launch could not read it back.
        static std::set<std::string, std::less<>> warned;
        if (warned.emplace(name).second) {
            platform::Log::Warning("[SavableSet] " + Key() + ": " + std::string(name) +
                                   " is not a registered savable class; it is stored but will not load");
        }
    }
    // The savable is added before the write so that the text includes it, and marked only
    // afterwards, once its value is stored.
    savables.push_back(std::move(created));
    serializer.Serialize(savables);
    savables.back()->MarkStored();
}

void SavableSet::OnSavableChanged(const SavableChanged&) { serializer.Serialize(savables); }

void SavableSet::OnPrefsChanged(const PrefsChanged&) {
    SavableSetSerializer::LoadReport report;
    // This may store a copy of a damaged text, but Prefs setters raise no PrefsChanged, so the
    // handler is not re-entered.
    Savables reloaded = serializer.Deserialize(&report);
    hadStoredElements_ = report.elements > 0 || report.damaged;
    dropped_.insert(dropped_.end(), std::make_move_iterator(savables.begin()), std::make_move_iterator(savables.end()));
    savables = std::move(reloaded);
    for (const auto& savable : savables) savable->MarkStored();
}

}  // namespace sr
