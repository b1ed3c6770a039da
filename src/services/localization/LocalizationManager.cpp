/*
 * Translates keys through the current language column and keeps track of which column that is. The
 * state is filled on first use: lookups call TryInitialize, which parses the tables and picks a
 * column by the device's language. SetLanguage changes the column afterwards, and Reset drops
 * everything so that the next lookup parses again. Each change of column or state raises a
 * revision counter, by which holders of translated text can tell that it is stale.
 */
#include "services/localization/LocalizationManager.h"

#include <cassert>
#include <cstddef>
#include <optional>

#include "foundation/events/ServiceRecords.h"
#include "platform/core/Device.h"
#include "platform/log/Log.h"
#include "services/localization/Language.h"
#include "services/localization/LocalizationParser.h"

namespace sr {

namespace {

struct LocalizationManagerState {
    bool isInitialized = false;
    // In table column order; never empty once initialised.
    std::vector<Language> languages;
    // The index of the current language in `languages`.
    std::size_t currentLanguage = 0;
};

// Built on first call, so it is ready even for a caller that runs during static initialisation.
LocalizationManagerState& localizationManagerState() {
    static LocalizationManagerState instance;
    return instance;
}

// Outlives Reset, so a text kept across a reset is still seen to be stale.
std::uint64_t& revision() {
    static std::uint64_t value = 0;
    return value;
}

// Null while no tables are loaded. The pointer goes into `languages`, so it must not be kept
// across Reset.
const Language* CurrentLanguage() {
    const LocalizationManagerState& s = localizationManagerState();
    return s.currentLanguage < s.languages.size() ? &s.languages[s.currentLanguage] : nullptr;
}

}  // namespace

std::string LocalizationManager::Localize(std::string_view key) {
    TryInitialize();
    if (const Language* language = CurrentLanguage()) {
        const std::string* translation = language->Find(key);
        // An empty translation falls through to the key, just as a missing one does.
        if (translation != nullptr && !translation->empty()) return *translation;
    }
    return std::string(key);
}

std::vector<std::string> LocalizationManager::LocalizeArray(std::string_view key) {
    std::optional<std::vector<std::string>> variants = LocalizationParser::ReadStringArray(Localize(key));
    // Callers get at least one element, so they may pick a variant without checking for an empty
    // list.
    if (!variants || variants->empty()) return {std::string(key)};
    // Without the move the list would be copied, since it sits inside the optional.
    return std::move(*variants);
}

std::string LocalizationManager::GetCurrentLanguage() {
    TryInitialize();
    const Language* language = CurrentLanguage();
    return language != nullptr ? language->Name : std::string();
}

std::vector<std::string> LocalizationManager::GetSupportedLanguages() {
    TryInitialize();
    std::vector<std::string> names;
    names.reserve(localizationManagerState().languages.size());
    for (const Language& language : localizationManagerState().languages) names.push_back(language.Name);
    return names;
}

void LocalizationManager::SetLanguage(int index) {
    LocalizationManagerState& s = localizationManagerState();
    // Does not load the tables itself, so a lookup or TryInitialize must have run before. The sign
    // is tested before the cast to an unsigned type.
    const bool valid = s.isInitialized && index >= 0 && static_cast<std::size_t>(index) < s.languages.size();
    // Stops a build with assertions; with NDEBUG the warning below takes over and the call has no
    // effect.
    assert(valid && "LocalizationManager::SetLanguage needs an initialised manager and an index in range");
    if (!valid) {
        platform::Log::Warning("[LocalizationManager] SetLanguage(" + std::to_string(index) + "): " +
                               (s.isInitialized ? "there are " + std::to_string(s.languages.size()) + " languages"
                                                : std::string("no lookup has read the tables yet")) +
                               "; the language is left as it was");
        return;
    }
    s.currentLanguage = static_cast<std::size_t>(index);
    // Raised before the event, so listeners that compare Revision() already see the new number.
    // Both steps also run when the index is unchanged.
    ++revision();
    LocalizationChanged::Raise();
}

void LocalizationManager::TryInitialize() {
    LocalizationManagerState& s = localizationManagerState();
    if (s.isInitialized) return;
    s.languages = LocalizationParser::ParseLanguages();
    // Needs the parsed languages, so it follows the parse. The flag comes last: should parsing
    // throw, the next lookup tries again.
    DetectLanguage();
    s.isInitialized = true;
}

// Replaces a choice made through SetLanguage. It raises no LocalizationChanged; the change shows
// in Revision().
void LocalizationManager::AutodetectLanguage() {
    TryInitialize();
    DetectLanguage();
}

void LocalizationManager::Reset() {
    localizationManagerState() = LocalizationManagerState{};
    ++revision();
}

std::uint64_t LocalizationManager::Revision() { return revision(); }

// Must not call TryInitialize, which calls this before the flag is set and would recurse.
void LocalizationManager::DetectLanguage() {
    LocalizationManagerState& s = localizationManagerState();
    for (const Language& language : s.languages) platform::Log::Info("Language: " + language.Name);
    const std::string& system = platform::Device::Info().systemLanguage;
    // The first column is the fallback. With columns English, German and French, a German device
    // gets index 1 and a Thai one index 0.
    s.currentLanguage = 0;
    ++revision();
    for (std::size_t i = 0; i < s.languages.size(); ++i) {
        if (s.languages[i].Name == system) {
            s.currentLanguage = i;
            break;
        }
    }
}

}  // namespace sr
