#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/localization/Language.h"

namespace sr {

// Reads the localization tables: UTF-8 text resources of the folder
// "Localization", each a tab-separated table with one language per column.
//
// One table: lines end at a line feed; lines holding nothing but white
// space are dropped. The first line is the header: its first cell heads the
// key column and is ignored, every further cell (trimmed) names a language,
// in column order. Each further line is a key (cell 1, trimmed) followed by
// its translations (cell k + 1, trimmed, for the k-th language); cells past
// the last language are ignored, a short line leaves the remaining languages
// without the key. "\n" in a translation (backslash, letter n) becomes a line
// break. Trimming makes carriage returns before the line feed harmless; a
// byte-order mark at the start is skipped.
//
// Authoring mistakes never stop the game, and each gives one warning
// "[LocalizationParser] <file>:<line>: <what>" (at most MaxWarningsPerTable
// per table, then one line counting the rest):
// - no header (the first line has no language column): the table is skipped;
// - a header that names none of the system languages: the table is read all
//   the same, and a device of any language gets its first column;
// - a header column that is no system-language name, or names a language
//   twice: kept (it can be chosen by index only; the first column of a name
//   is the one used);
// - a line longer than MaxLineLength bytes or not valid UTF-8: skipped (in
//   the header's place, the table is skipped);
// - a key defined twice: the first definition is kept;
// - translations without a key: skipped; non-empty cells past the last
//   language: ignored.
// Main thread only (warnings go to the engine's log).
class LocalizationParser {
public:
    // The column separator: one tab character.
    static constexpr std::string_view Separator = "\t";
    // Longer lines are taken for damage (a binary file, a file with lost line
    // ends), not for texts: the longest authored text is a few hundred bytes.
    static constexpr std::size_t MaxLineLength = 4096;
    static constexpr int MaxWarningsPerTable = 10;

    // Every table of the folder merged into one array of languages. Tables
    // are taken in descending order of their resource names: the greatest
    // name gives the columns, each further one is merged in, so a table with
    // a smaller name overrides one with a greater name, term by term. A
    // table that is skipped (see above), or that shares no language with the
    // ones before it, is left out with a warning; a language that a later
    // table lacks is dropped, with a warning. Never empty: with no usable
    // table the result is one nameless language without terms (warned once).
    // Reads the files anew on every call.
    static std::vector<Language> ParseLanguages();

    // The languages of one table, in column order; empty when the table is
    // skipped. `source` names the table in warnings (its resource path).
    static std::vector<Language> ParseLanguages(std::string_view text, std::string_view source = {});

    // The languages of `first` that `second` also has (by exact name), in
    // `first`'s order, each with the terms of the first same-named language
    // of `second` copied over its own (existing keys replaced, new ones added).
    static std::vector<Language> Merge(const std::vector<Language>& first, const std::vector<Language>& second);

    // `value` with every backslash-n pair replaced by a line break, left to
    // right; nothing else is unescaped.
    static std::string ReplaceSpecial(std::string_view value);

    // The strings of a translation written as a JSON array of strings, or
    // nothing when it is not one (any reader failure, any element that is not
    // a string). The array is read from the text as authored, with its line
    // breaks written back as "\n", so a variant can hold a line break.
    static std::optional<std::vector<std::string>> ReadStringArray(std::string_view translation);
};

}  // namespace sr
