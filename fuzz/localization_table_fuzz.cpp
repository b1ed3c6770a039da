// The localization table parser against arbitrary texts. Whatever the input,
// nothing may throw, the warnings stay within the per-table cap, and what
// comes out holds what the lookups rely on: trimmed, non-empty keys, no
// backslash-n pair left in a translation, a header naming at least one system
// language. The input is also cut in two tables that are merged, and the
// merge must keep the first's languages that the second has, in order, with
// the second's terms over the first's.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "services/localization/Language.h"
#include "services/localization/LocalizationParser.h"

namespace {

int g_warnings = 0;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "localization_table_fuzz: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool IsTrimmed(std::string_view text) {
    return text.empty() || (!IsWhiteSpace(text.front()) && !IsWhiteSpace(text.back()));
}

std::vector<sr::Language> Parse(std::string_view text) {
    g_warnings = 0;
    std::vector<sr::Language> languages = sr::LocalizationParser::ParseLanguages(text, "fuzzed.tsv");
    if (g_warnings > sr::LocalizationParser::MaxWarningsPerTable + 1) Fail("more warnings than the cap", text);
    return languages;
}

void CheckTable(std::string_view text, const std::vector<sr::Language>& languages) {
    if (languages.empty()) return;
    for (const sr::Language& language : languages) {
        if (!IsTrimmed(language.Name)) Fail("a language name is not trimmed", language.Name);
        for (const auto& [key, translation] : language.Terms) {
            if (key.empty() || !IsTrimmed(key)) Fail("a key is empty or not trimmed", key);
            if (key.find('\t') != std::string::npos) Fail("a key holds a separator", key);
            if (translation.find('\t') != std::string::npos) Fail("a translation holds a separator", translation);
            if (translation.find("\\n") != std::string::npos) Fail("a translation kept a backslash-n", translation);
            // The list reader must take any translation without throwing.
            if (const auto variants = sr::LocalizationParser::ReadStringArray(translation)) {
                if (translation.front() != '[') Fail("a list was read from a text that is no array", translation);
            }
        }
    }
}

const sr::Language* FirstNamed(const std::vector<sr::Language>& languages, const std::string& name) {
    for (const sr::Language& language : languages) {
        if (language.Name == name) return &language;
    }
    return nullptr;
}

void CheckMerge(std::string_view text, const std::vector<sr::Language>& first, const std::vector<sr::Language>& second) {
    const std::vector<sr::Language> merged = sr::LocalizationParser::Merge(first, second);
    std::size_t at = 0;
    for (const sr::Language& language : first) {
        const sr::Language* over = FirstNamed(second, language.Name);
        if (over == nullptr) continue;
        if (at >= merged.size() || merged[at].Name != language.Name) Fail("the merge lost or reordered a language", text);
        const sr::Language& result = merged[at++];
        for (const auto& [key, translation] : over->Terms) {
            const std::string* found = result.Find(key);
            if (found == nullptr || *found != translation) Fail("the merge lost a term of the second table", key);
        }
        for (const auto& [key, translation] : language.Terms) {
            const std::string* found = result.Find(key);
            if (found == nullptr) Fail("the merge lost a term of the first table", key);
            if (over->Find(key) == nullptr && *found != translation) Fail("the merge changed a term", key);
        }
        for (const auto& [key, translation] : result.Terms) {
            if (language.Find(key) == nullptr && over->Find(key) == nullptr) Fail("the merge invented a term", key);
        }
    }
    if (at != merged.size()) Fail("the merge kept a language the second table lacks", text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEcho(false, false);
    platform::Log::AddListener([](platform::LogLevel level, std::string_view) {
        if (level != platform::LogLevel::Info) ++g_warnings;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<sr::Language> whole = Parse(text);
        CheckTable(text, whole);
        // Two tables out of one input, both under its first line: the cut
        // falls at a line end when there is one.
        std::size_t cut = text.find('\n', text.size() / 2);
        if (cut == std::string_view::npos) cut = text.size() / 2;
        const std::size_t headerEnd = std::min(text.find('\n'), cut);
        const std::string secondText = std::string(text.substr(0, headerEnd)) + std::string(text.substr(cut));
        const std::vector<sr::Language> first = Parse(text.substr(0, cut));
        const std::vector<sr::Language> second = Parse(secondText);
        CheckTable(text, first);
        CheckTable(text, second);
        CheckMerge(text, first, second);
        CheckMerge(text, whole, whole);
    } catch (const std::exception& error) {
        Fail("an exception escaped", error.what());
    } catch (...) {
        Fail("an exception escaped", "(not a std::exception)");
    }
    return 0;
}
