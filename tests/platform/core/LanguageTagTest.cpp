/*
 * Checks the mapping from a language tag to the engine's language name with one table of tags and
 * expected names. Tags without a known language give "Unknown".
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/core/LanguageTag.h"

namespace {

using platform::SystemLanguageFromTag;

TEST(SystemLanguageFromTagTest, NamesTheLanguageOfEachKindOfTag) {
    // Letter case does not matter and both '-' and '_' separate the parts. The whole first part
    // has to match, so "english" is not read as "en", and a leading separator leaves that part
    // empty.
    const std::pair<std::string, std::string> cases[] = {
        {"en-US", "English"},
        {"de", "German"},
        {"DE-at", "German"},
        {"fr_CA", "French"},
        {"pt-BR", "Portuguese"},
        {"nb-NO", "Norwegian"},
        {"nn", "Norwegian"},
        {"hr-HR", "SerboCroatian"},
        {"sr-Latn-RS", "SerboCroatian"},
        {"iw", "Hebrew"},
        {"vi-VN", "Vietnamese"},
        // Chinese: the script decides, then the region; no hint is Simplified.
        {"zh-CN", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh-TW", "ChineseTraditional"},
        {"zh-HK", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"zh-Hans-HK", "ChineseSimplified"},
        {"zh-Hant-CN", "ChineseTraditional"},
        // Nothing the engine names.
        {"tlh", "Unknown"},
        {"", "Unknown"},
        {"-de", "Unknown"},
        {"english", "Unknown"},
    };
    for (const auto& [tag, name] : cases) EXPECT_EQ(SystemLanguageFromTag(tag), name) << "tag '" << tag << "'";
}

}  // namespace
