/*
 * Forwards preference access to the platform's current store, which is looked up again on each
 * call rather than cached. Booleans travel through the int accessors as 1 or 0. The two deletions
 * also raise PrefsChanged, whereas the setters here raise nothing themselves.
 */
#include "foundation/persistence/Prefs.h"

#include "foundation/events/FoundationRecords.h"
#include "platform/prefs/PreferenceStore.h"

namespace sr {
namespace {
platform::PreferenceStore& Store() { return platform::PreferenceStore::Current(); }
}  // namespace

void Prefs::Save() { Store().Save(); }

float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

std::string Prefs::GetString(std::string_view key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

// Just 1 reads as true: a stored 2 gives false even when the default is true.
bool Prefs::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }
void Prefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

void Prefs::Delete(std::string_view key) {
    Store().DeleteKey(key);
    // Raised after the deletion, without checking whether the key existed.
    PrefsChanged::Raise();
}

void Prefs::DeleteAll() {
    Store().DeleteAll();
    PrefsChanged::Raise();
}

}  // namespace sr
