/*
 * Turns tab-separated localization tables into languages, each a name with its terms.
 * ParseLanguages() loads the files of the resources folder, sorts them by descending name and
 * hands each to ParseLanguages(text, source), which lets ReadHeader make the languages from the
 * first non-blank line and then fills their terms row by row. An empty vector from that call means
 * a skipped table, already reported through its TableReport. Merge then lays further tables over
 * the result. ReplaceSpecial turns authored backslash-n pairs into line breaks while rows are
 * read, and ReadStringArray reverses that before it reads a translation as JSON.
 */
#include "services/localization/LocalizationParser.h"

#include <algorithm>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "services/localization/LocalizationManager.h"

namespace sr {

namespace {

constexpr std::string_view ParserPrefix = "[LocalizationParser] ";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// Quoted texts in warnings are cut to this many bytes.
constexpr std::size_t QuoteLength = 40;

// Tests ASCII bytes only. Every byte of a multi-byte UTF-8 character is 0x80 or above, so Trim
// cannot cut into one.
bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Every cell between separators, empty ones included.
std::vector<std::string_view> SplitCells(std::string_view line) {
    // The cells are views into the line, valid as long as its text. There is one cell more than
    // there are separators, so even a line without a tab gives one cell and callers may read
    // element 0 unchecked.
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(LocalizationParser::Separator, start);
        if (end == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, end - start));
        start = end + LocalizationParser::Separator.size();
    }
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests below.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // Only the second byte has a narrower range after some lead bytes: E0 80 80 fails because
        // after E0 it must be at least A0.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // overlong
            if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // overlong
            if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        if (size - i < length) return false;
        if (bytes[i + 1] < low || bytes[i + 1] > high) return false;
        for (std::size_t k = 2; k < length; ++k) {
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

// `text` in quotes, cut at a character boundary when long.
std::string Quoted(std::string_view text) {
    if (text.size() <= QuoteLength) return "'" + std::string(text) + "'";
    // The byte at the cut exists, as the text is longer than the limit. When a two-byte character
    // fills bytes 39 and 40, the cut moves from 40 back to 39 and the whole character is left out.
    std::size_t cut = QuoteLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return "'" + std::string(text.substr(0, cut)) + "...'";
}

std::string QuotedList(const std::vector<std::string_view>& texts) {
    std::string list;
    for (const std::string_view text : texts) {
        if (!list.empty()) list += ", ";
        list += Quoted(text);
    }
    return list;
}

// The warnings of one table, capped so that a damaged file cannot flood the log.
class TableReport {
public:
    explicit TableReport(std::string_view source) : source_(source.empty() ? "(table text)" : source) {}
    // Runs on every way out of the parse, early returns included. With 13 problems, ten have their
    // own warning and this adds "3 more problems not listed".
    ~TableReport() {
        if (count_ > LocalizationParser::MaxWarningsPerTable) {
            platform::Log::Warning(std::string(ParserPrefix) + source_ + ": " +
                                   std::to_string(count_ - LocalizationParser::MaxWarningsPerTable) +
                                   " more problems not listed");
        }
    }
    TableReport(const TableReport&) = delete;
    TableReport& operator=(const TableReport&) = delete;

    // `line` 0: the problem concerns the whole table.
    void Warn(std::size_t line, std::string_view what) {
        // Counts before it tests, so problems past the limit still reach the total that the
        // destructor writes.
        if (++count_ > LocalizationParser::MaxWarningsPerTable) return;
        std::string text = std::string(ParserPrefix) + source_;
        if (line > 0) text += ":" + std::to_string(line);
        text += ": ";
        text += what;
        platform::Log::Warning(text);
    }

private:
    std::string source_;
    int count_ = 0;
};

// The languages named by a header line, or nothing (reported) when the line is no header.
std::optional<std::vector<Language>> ReadHeader(std::string_view line, std::size_t lineNumber, TableReport& report) {
    const std::vector<std::string_view> cells = SplitCells(line);
    if (cells.size() < 2) {
        report.Warn(lineNumber,
                    "the header names no language column (it reads like 'Key<TAB>English<TAB>German'); "
                    "the table is skipped");
        return std::nullopt;
    }
    std::vector<std::string_view> names;
    // Starts at 1 to pass over the heading of the key column. A header that ends in a tab adds a
    // column with an empty name, which is kept like the others.
    for (std::size_t i = 1; i < cells.size(); ++i) names.push_back(Trim(cells[i]));

    std::vector<std::string_view> unknown;
    std::vector<std::string_view> repeated;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!Language::IsSystemLanguageName(names[i])) unknown.push_back(names[i]);
        const bool seenBefore = std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
                                names.begin() + static_cast<std::ptrdiff_t>(i);
        if (seenBefore && std::find(repeated.begin(), repeated.end(), names[i]) == repeated.end()) {
            repeated.push_back(names[i]);
        }
    }
    // There is at least one name here, so this cannot hold for two empty lists, and names.front()
    // exists.
    if (unknown.size() == names.size()) {
        // Still a table: a device of any language gets its first column.
        report.Warn(lineNumber, "the header names no system language (" + QuotedList(unknown) +
                                    "); the table is read, and a device of any language gets its first column " +
                                    Quoted(names.front()));
    } else if (!unknown.empty()) {
        report.Warn(lineNumber, "column(s) " + QuotedList(unknown) +
                                    " name no system language; kept, but never chosen for a device");
    }
    if (!repeated.empty()) {
        report.Warn(lineNumber, "language(s) " + QuotedList(repeated) +
                                    " head more than one column; the first column of each is the one used");
    }
    std::vector<Language> languages;
    languages.reserve(names.size());
    for (const std::string_view name : names) languages.emplace_back(std::string(name));
    return languages;
}

bool HasLanguage(const std::vector<Language>& languages, std::string_view name) {
    return std::any_of(languages.begin(), languages.end(),
                       [name](const Language& language) { return language.Name == name; });
}

}  // namespace

std::vector<Language> LocalizationParser::ParseLanguages(std::string_view text, std::string_view source) {
    TableReport report(source);
    // Trim does not count the mark as white space, so a first line holding nothing else would be
    // taken for the header.
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());

    std::vector<Language> languages;
    bool headerRead = false;
    std::map<std::string, std::size_t, std::less<>> keyLines;  // where each key was defined

    std::size_t start = 0;
    std::size_t lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line feed runs to the end of the text; start then lies one past it
        // and ends the loop.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank lines are counted too, so the numbers in warnings match those of a text editor.
        ++lineNumber;
        if (Trim(line).empty()) continue;

        const char* const skipped = headerRead ? "; skipped" : "; it stands where the header belongs, so the table is skipped";
        if (line.size() > MaxLineLength) {
            report.Warn(lineNumber, "a line of " + std::to_string(line.size()) + " bytes, more than the " +
                                        std::to_string(MaxLineLength) + " allowed" + skipped);
            // Without a header no cell can be matched to a language, so the remaining lines are of
            // no use.
            if (!headerRead) return {};
            continue;
        }
        if (!IsValidUtf8(line)) {
            report.Warn(lineNumber, std::string("not valid UTF-8 text") + skipped);
            if (!headerRead) return {};
            continue;
        }

        if (!headerRead) {
            std::optional<std::vector<Language>> header = ReadHeader(line, lineNumber, report);
            if (!header) return {};
            languages = std::move(*header);
            headerRead = true;
            continue;
        }

        const std::vector<std::string_view> cells = SplitCells(line);
        const std::string_view key = Trim(cells[0]);
        if (key.empty()) {
            // A line of separators only (a spreadsheet's empty row) is no mistake.
            const bool hasText = std::any_of(cells.begin() + 1, cells.end(),
                                             [](std::string_view cell) { return !Trim(cell).empty(); });
            if (hasText) report.Warn(lineNumber, "translations without a key; skipped");
            continue;
        }
        if (const auto earlier = keyLines.find(key); earlier != keyLines.end()) {
            report.Warn(lineNumber, "the key " + Quoted(key) + " is already defined on line " +
                                        std::to_string(earlier->second) + "; the first definition is kept");
            continue;
        }
        // Done before the cells are looked at, so a row with a key alone claims that key too, and
        // a later row with its translations is refused as a duplicate.
        keyLines.emplace(std::string(key), lineNumber);

        // SplitCells gives at least one cell, so the subtraction cannot wrap. With three languages
        // and a row of a key and two translations, readable is 2 and the third language gets no
        // term; an empty cell, by contrast, stores an empty term.
        const std::size_t readable = std::min(cells.size() - 1, languages.size());
        for (std::size_t k = 0; k < readable; ++k) {
            // Trimming comes first: a backslash-n at the end of a cell becomes a line break that a
            // later Trim would remove.
            languages[k].Terms.emplace(std::string(key), ReplaceSpecial(Trim(cells[k + 1])));
        }
        // With two languages and a row of five cells, this looks at cells[3] and cells[4]. Empty
        // ones, such as trailing tabs leave, are not counted.
        const auto extra = std::count_if(cells.begin() + 1 + static_cast<std::ptrdiff_t>(readable), cells.end(),
                                         [](std::string_view cell) { return !Trim(cell).empty(); });
        if (extra > 0) {
            report.Warn(lineNumber, std::to_string(extra) + " cell(s) past the " + std::to_string(languages.size()) +
                                        " language column(s) of the header are ignored");
        }
    }
    if (!headerRead) report.Warn(0, "the table is empty; skipped");
    return languages;
}

std::vector<Language> LocalizationParser::ParseLanguages() {
    const std::string_view folder = LocalizationManager::ResourcesFolder;
    std::vector<platform::TextFile> files = platform::Resources::LoadAllText(folder);
    // Stable: files of the same name (other extensions, subfolders) keep their path order.
    std::stable_sort(files.begin(), files.end(),
                     [](const platform::TextFile& a, const platform::TextFile& b) { return a.name > b.name; });

    // Holds at least one language once set: an empty parse is passed over, and a table that would
    // drop every language is refused below.
    std::optional<std::vector<Language>> result;
    for (const platform::TextFile& file : files) {
        std::vector<Language> parsed = ParseLanguages(file.text, file.path);
        if (parsed.empty()) continue;  // reported by the parse
        if (!result) {
            result = std::move(parsed);
            continue;
        }
        // Gathers the languages that this table lacks, for the warnings; Merge does the dropping
        // itself. Languages found only in this table are left out without a warning.
        std::vector<std::string> dropped;
        for (const Language& language : *result) {
            if (!HasLanguage(parsed, language.Name)) dropped.push_back(language.Name);
        }
        if (dropped.size() == result->size()) {
            // Merging would leave no language at all: one stray file must not blank every text.
            platform::Log::Warning(std::string(ParserPrefix) + file.path +
                                   ": shares no language with the tables read before it; skipped");
            continue;
        }
        for (const std::string& name : dropped) {
            platform::Log::Warning(std::string(ParserPrefix) + file.path + ": has no " + Quoted(name) +
                                   " column, so that language is dropped (every table must have every language)");
        }
        result = Merge(*result, parsed);
    }
    if (!result) {
        platform::Log::Warning(std::string(ParserPrefix) + (files.empty() ? "no" : "no usable") +
                               " localization table in the resources folder '" + std::string(folder) +
                               "'; every text shows its key");
        return {Language()};
    }
    return std::move(*result);
}

std::vector<Language> LocalizationParser::Merge(const std::vector<Language>& first,
                                                const std::vector<Language>& second) {
    std::vector<Language> merged;
    merged.reserve(first.size());
    for (const Language& language : first) {
        // Only the first column of a repeated name in the second table is used; a name repeated in
        // the first table keeps both columns, and each gets the same terms laid over it.
        const auto other = std::find_if(second.begin(), second.end(),
                                        [&](const Language& candidate) { return candidate.Name == language.Name; });
        if (other == second.end()) continue;
        Language& kept = merged.emplace_back(language);
        for (const auto& [key, translation] : other->Terms) kept.Terms.insert_or_assign(key, translation);
    }
    return merged;
}

std::string LocalizationParser::ReplaceSpecial(std::string_view value) {
    std::string replaced;
    replaced.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A lone backslash at the end fails the bounds test and is copied. The pair cannot be
        // escaped: of two backslashes and an n, the first backslash is copied and the rest becomes
        // a line break.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            replaced += '\n';
            ++i;
        } else {
            replaced += value[i];
        }
    }
    return replaced;
}

std::optional<std::vector<std::string>> LocalizationParser::ReadStringArray(std::string_view translation) {
    // Plain texts, the common case, are never handed to the JSON reader.
    if (!translation.starts_with('[')) return std::nullopt;
    // A cell holds no line feed of its own, so every one came from a "\n":
    // writing it back gives the authored text exactly, where it is a JSON escape.
    std::string authored;
    authored.reserve(translation.size() + 8);
    for (const char c : translation) {
        if (c == '\n') {
            authored += "\\n";
        } else {
            authored += c;
        }
    }
    // JSON allows no raw line feed inside a string, so a variant with a line break would be
    // refused had the break not been written back. A bad text such as "[Locked]" gives a discarded
    // value instead of an exception.
    const nlohmann::json parsed = nlohmann::json::parse(authored, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    std::vector<std::string> strings;
    strings.reserve(parsed.size());
    for (const nlohmann::json& element : parsed) {
        // One element of another kind refuses the whole array, while an empty array passes and
        // gives an empty vector, not nothing.
        if (!element.is_string()) return std::nullopt;
        strings.push_back(element.get<std::string>());
    }
    return strings;
}

}  // namespace sr
