/*
 * Parses the project's own localization tables and checks that each language has a text for each
 * listed ad key, with nothing logged on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/TempResources.h"
#include "services/localization/Language.h"
#include "services/localization/LocalizationParser.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// The texts of the ad screens in the game's own tables.
TEST(AdTextsTest, EveryAdTextIsTranslatedInEveryLanguageAndTheGainTemplateKeepsItsPlaceholder) {
    testsupport::LogCapture log;
    platform::Log::SetEcho(false, false);
    testsupport::TempResources resources;
    resources.UseProjectResources();
    const std::vector<Language> languages = LocalizationParser::ParseLanguages();
    platform::Log::SetEcho(true, false);
    ASSERT_EQ(languages.size(), 3u);
    const std::vector<std::string> keys = {"AdNotReady",     "AdNoConnection", "GainCurrencyFormat", "FakeAds",
                                           "FakeAdInterstitial", "FakeAdRewarded", "FakeAdWatched", "FakeAdSkipped",
                                           "FakeAdNotReady", "FakeAdNoConnection", "AdsDebugger"};
    for (const Language& language : languages) {
        for (const std::string& key : keys) {
            // A missing key gives a null pointer, so that is tested before the text. ASSERT ends
            // the test on failure, so the dereference after the loop is reached only with the key
            // present.
            const std::string* text = language.Find(key);
            ASSERT_TRUE(text != nullptr && !text->empty()) << language.Name << ": " << key;
        }
        EXPECT_NE(language.Find("GainCurrencyFormat")->find("{0}"), std::string::npos) << language.Name;
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace sr
