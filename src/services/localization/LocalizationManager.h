#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

// The text lookup of every label. On the first lookup it reads every
// localization table (LocalizationParser::ParseLanguages), writes the
// languages it found to the debug log and picks the one named like the
// device's system language, else the first column; nothing is read again in
// the life of the process. A lookup never fails: a key without a non-empty
// translation yields the key itself, so untranslated texts show their keys.
// The language changes only through SetLanguage, which raises
// LocalizationChanged; the choice is not stored, so each start picks the
// device's language again. Static state, main thread only.
class LocalizationManager {
public:
    // The resources folder the tables are read from.
    static constexpr std::string_view ResourcesFolder = "Localization";

    // The current language's translation of `key` when it is not empty,
    // otherwise `key`. Initialises on first use.
    static std::string Localize(std::string_view key);

    // The variants of `key`: its translation read as a JSON array of
    // strings. When the translation is no such array (or an empty one, which
    // would leave a caller nothing to pick), one element: `key` itself, not
    // the translation. Initialises on first use.
    static std::vector<std::string> LocalizeArray(std::string_view key);

    // The current language's name as the table header spells it ("" when no
    // table was found). Initialises on first use.
    static std::string GetCurrentLanguage();

    // The names of every language, in column order. Initialises on first use.
    static std::vector<std::string> GetSupportedLanguages();

    // Makes language `index` (of GetSupportedLanguages) current and raises
    // LocalizationChanged. Only after a lookup has initialised the manager and
    // with an index in range; otherwise (asserted) a warning, and nothing changes.
    static void SetLanguage(int index);

    // Reads the tables and picks the device's language, unless done before.
    static void TryInitialize();

    // A number that changes whenever a lookup may give another text than
    // before: the tables read and a language picked, SetLanguage, Reset. A
    // label that keeps a translation takes it again when this has moved on,
    // without a lookup on every display. Reads nothing; 0 before any lookup.
    static std::uint64_t Revision();

    // Picks the language named like Device::Info().systemLanguage, else the
    // first one, writing "Language: <name>" to the debug log for each
    // language. Initialises first; raises nothing (labels already shown keep
    // their text until the next LocalizationChanged).
    static void AutodetectLanguage();

    // Forgets the tables and the choice: the next lookup reads and picks
    // again. For tests, and for tools that switch the resources root; never
    // called by the game.
    static void Reset();

private:
    static void DetectLanguage();
};

}  // namespace sr
