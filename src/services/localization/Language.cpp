/*
 * Looks up translations by key and answers which names count as system languages, from one fixed
 * table.
 */
#include "services/localization/Language.h"

#include <algorithm>
#include <array>

namespace sr {

namespace {

// The size must match the entries: a larger one would leave empty names at the end, and
// IsSystemLanguageName would then accept an empty name. "Unknown" counts as a name too.
constexpr std::array<std::string_view, 43> SystemLanguages = {
    "Afrikaans", "Arabic",    "Basque",     "Belarusian", "Bulgarian",     "Catalan",   "Chinese",
    "Czech",     "Danish",    "Dutch",      "English",    "Estonian",      "Faroese",   "Finnish",
    "French",    "German",    "Greek",      "Hebrew",     "Hungarian",     "Icelandic", "Indonesian",
    "Italian",   "Japanese",  "Korean",     "Latvian",    "Lithuanian",    "Norwegian", "Polish",
    "Portuguese", "Romanian", "Russian",    "SerboCroatian", "Slovak",     "Slovenian", "Spanish",
    "Swedish",   "Thai",      "Turkish",    "Ukrainian",  "Vietnamese",    "ChineseSimplified",
    "ChineseTraditional", "Unknown",
};

}  // namespace

const std::string* Language::Find(std::string_view key) const {
    // A search rather than operator[], which would add the missing key.
    const auto found = Terms.find(key);
    return found == Terms.end() ? nullptr : &found->second;
}

// The table is static, so the span stays valid for the whole run.
std::span<const std::string_view> Language::SystemLanguageNames() { return SystemLanguages; }

bool Language::IsSystemLanguageName(std::string_view name) {
    return std::find(SystemLanguages.begin(), SystemLanguages.end(), name) != SystemLanguages.end();
}

}  // namespace sr
