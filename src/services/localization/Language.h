#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace sr {

// One language column of the localization tables: its name as the table
// header spells it (trimmed) and every key of the tables with its
// translation into this language. A plain value; the tables are read once
// and never change afterwards.
class Language {
public:
    // Transparent, so lookups by string_view build no temporary string.
    using TermMap = std::map<std::string, std::string, std::less<>>;

    std::string Name;
    TermMap Terms;

    // A language called `name` without terms.
    explicit Language(std::string name = {}) : Name(std::move(name)) {}

    // The translation of `key`, or null when the language has none. An empty
    // translation is returned as such; deciding that it shows the key is the
    // caller's business. Valid while the language is not changed.
    const std::string* Find(std::string_view key) const;

    // The names a device reports as its system language, in the engine's
    // order. A column named otherwise can still be chosen by index, never
    // automatically.
    static std::span<const std::string_view> SystemLanguageNames();
    // Whether `name` is one of SystemLanguageNames() (exact, case-sensitive).
    static bool IsSystemLanguageName(std::string_view name);
};

}  // namespace sr
