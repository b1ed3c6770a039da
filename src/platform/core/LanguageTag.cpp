/*
 * Turns a language tag into an engine language name. The tag is split into lower-cased subtags;
 * the first picks the language, and the later ones matter only for Chinese. Vietnamese and Chinese
 * are answered directly, the other languages by a linear scan of a table.
 */
#include "platform/core/LanguageTag.h"

#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Older and newer codes share a name, as iw and he do for Hebrew. The array size must equal the
// number of rows: a spare row would hold an empty subtag, which an empty tag would match,
// returning an empty name instead of "Unknown".
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> LanguageNamesBySubtag{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},
    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},     {"el", "Greek"},
    {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},
    {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sk", "Slovak"},  {"sl", "Slovenian"},  {"es", "Spanish"},
    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
}};

// The tag's subtags, lower-cased: "zh-Hant_TW" -> {"zh", "hant", "tw"}.
std::vector<std::string> LowerSubtags(std::string_view tag) {
    // Starts with one empty part, so front() is valid even for an empty tag.
    std::vector<std::string> parts(1);
    for (const char c : tag) {
        if (c == '-' || c == '_') {
            parts.emplace_back();
        } else {
            // tolower is undefined for negative values, which a plain char may hold, hence the
            // cast.
            parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return parts;
}

}  // namespace

std::string SystemLanguageFromTag(std::string_view tag) {
    const std::vector<std::string> parts = LowerSubtags(tag);
    const std::string& language = parts.front();
    if (language == "vi") return "Vietnamese";
    if (language == "zh") {
        // The first deciding subtag wins: zh-Hans-HK is Simplified, although zh-HK is Traditional.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::string& part = parts[i];
            if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return "ChineseTraditional";
            if (part == "hans") return "ChineseSimplified";
        }
        return "ChineseSimplified";
    }
    for (const auto& [subtag, name] : LanguageNamesBySubtag) {
        if (subtag == language) return std::string(name);
    }
    return "Unknown";
}

}  // namespace platform
