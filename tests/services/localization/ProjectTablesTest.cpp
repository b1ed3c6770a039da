/*
 * Validates the translation tables shipped with the game, so a mistake in the data fails here and
 * not on screen. SetUp points the resources at the project and parses its tables once per test,
 * with the log capture already open. The tests then compare the other languages with English:
 * required keys, number of terms, placeholders and variant lists. The last test goes through
 * LocalizationManager instead and checks which column a device language selects.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "presentation/TempResources.h"
#include "services/localization/Language.h"
#include "services/localization/LocalizationManager.h"
#include "services/localization/LocalizationParser.h"
#include "services/localization/TextFormat.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// The game's own tables under resources/Localization.
class ProjectTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false, false);
        // Has to come before the parse, which is called without arguments and reads from the
        // current resources.
        resources.UseProjectResources();
        languages = LocalizationParser::ParseLanguages();
    }
    void TearDown() override { platform::Log::SetEcho(true, false); }

    // Relies on English being the first column, which the first test checks by name. The list must
    // not be empty, since front() on an empty vector is undefined.
    const Language& English() const { return languages.front(); }

    testsupport::LogCapture log;  // before the parse, so it sees every warning
    testsupport::TempResources resources;
    std::vector<Language> languages;
};

// The placeholders of a text, as a sorted multiset ("{0}" twice counts twice).
std::multiset<std::string> Placeholders(const std::string& text) {
    // Matches a pair of braces with no brace between them, whatever the content, so "{0} of {1}"
    // gives "{0}" and "{1}". Being static, the pattern is compiled once.
    static const std::regex placeholder(R"(\{[^{}]*\})");
    std::multiset<std::string> found;
    // The iterator refers to the text and the pattern without copying them, so both have to
    // outlive the loop. A default-constructed iterator marks the end.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST_F(ProjectTablesTest, ReadWithoutAWarningIntoEnglishGermanAndFrenchWithEnglishAsTheFallback) {
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    std::vector<std::string> names;
    for (const Language& language : languages) names.push_back(language.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"English", "German", "French"}));
}

TEST_F(ProjectTablesTest, EveryTextTheGameShowsHasANonEmptyTranslationInEveryLanguage) {
    // Written out by hand, so a key deleted from all languages at once is still noticed. A new
    // text of the game has to be added here to be covered.
    const std::vector<std::string> required = {
        // home and shop
        "Play", "TapToPlay", "Shop", "Collection", "Settings", "UpgradeEnergy", "UpgradeCapacity", "UpgradeSpeed",
        "ShopLevelFormat", "ShopPriceFormat", "Max",
        // level interface
        "LevelFormat", "CompletedPctFormat", "LowEnergy", "OutOfEnergy", "CartFull", "BackToCheckout", "BuyItAll",
        "TakingsCaption", "TakingsFormat", "RunTotalFormat", "GoalFormat", "HintDrag", "HintCheckout",
        // summary, reward, revive
        "LevelCompleted", "EarningsFormat", "NextLevel", "MultiplyCurrency", "NoThanks", "RewardTitle",
        "RewardLocked", "RewardUnlocked", "ClaimReward", "ReviveTitle", "ReviveQuestion", "ReviveWatchAd",
        "RewardPanelTitle", "RewardReady", "RewardCurrencyTitle", "ClaimRewardAd",
        // settings and policy
        "Music", "Sound", "Vibration", "PolicyTitle", "PolicyText", "Accept", "PrivacyPolicy", "TermsOfUse",
        // ads, collection, rating, developer
        "AdNotReady", "AdNoConnection", "FreeCurrency", "CollectionSectionNone", "CollectionSectionRewardProgress",
        "CollectionSectionCurrency", "Locked", "RateTitle", "RateQuestion", "RateSubmit", "RateDecline", "VersionFormat",
        // feedback variants
        "FeedbackPraise", "FeedbackUpgrade", "FeedbackCartFull",
    };
    for (const Language& language : languages) {
        for (const std::string& key : required) {
            const std::string* translation = language.Find(key);
            EXPECT_TRUE(translation != nullptr && !translation->empty()) << language.Name << ": " << key;
        }
        // Nothing half-translated either: every language has every key of English.
        EXPECT_EQ(language.Terms.size(), English().Terms.size()) << language.Name;
    }
}

// The key's name is a contract: one ending in Format holds exactly one "{0}", and other keys hold
// no placeholder. Translations may move the placeholder or change the text around it, as "{0}%"
// and "{0} %" do, because the sets are compared without positions.
TEST_F(ProjectTablesTest, TranslationsKeepThePlaceholdersOfTheEnglishTextAndFormatCleanly) {
    for (const auto& [key, english] : English().Terms) {
        const std::multiset<std::string> expected = Placeholders(english);
        const bool isFormat = key.ends_with("Format");
        if (isFormat) EXPECT_EQ(expected, (std::multiset<std::string>{"{0}"})) << key;
        if (!isFormat) EXPECT_TRUE(expected.empty()) << key << " has a placeholder but no Format name";
        for (const Language& language : languages) {
            const std::string* translation = language.Find(key);
            if (translation == nullptr) continue;  // reported above
            EXPECT_EQ(Placeholders(*translation), expected) << language.Name << ": " << key;
            if (isFormat) {
                // Opened anew for each translation, so a formatting warning is pinned to the text
                // that caused it. The sample value 42 must then appear in the result.
                testsupport::LogCapture formatLog;
                const std::string filled = TextFormat::Format(*translation, 42);
                EXPECT_NE(filled.find("42"), std::string::npos) << language.Name << ": " << key;
                EXPECT_TRUE(formatLog.lines.empty()) << formatLog.lines.front();
            }
        }
    }
}

// ReadStringArray decides whether a text is a list, so a Feedback text with broken brackets fails,
// and so does a plain text that happens to parse as an array. At least two variants are required,
// as a single one would leave nothing to vary.
TEST_F(ProjectTablesTest, FeedbackKeysHoldVariantListsInEveryLanguageAndNoOtherKeyDoes) {
    for (const auto& [key, english] : English().Terms) {
        const bool isList = key.starts_with("Feedback");
        for (const Language& language : languages) {
            const std::string* translation = language.Find(key);
            if (translation == nullptr) continue;
            const auto variants = LocalizationParser::ReadStringArray(*translation);
            EXPECT_EQ(variants.has_value(), isList) << language.Name << ": " << key;
            if (variants) EXPECT_GE(variants->size(), 2u) << language.Name << ": " << key;
        }
    }
}

TEST_F(ProjectTablesTest, TheManagerServesTheDeviceLanguageFromTheProjectTables) {
    const std::string previous = platform::Device::Info().systemLanguage;
    struct Case {
        const char* device;
        const char* play;
        const char* pct;
    };
    // Japanese has no column, so it must give the English texts. The percent format is checked as
    // well because its spacing differs: "{0}%" in English, "{0} %" in German and French.
    for (const Case& c : {Case{"English", "Play", "{0}%"}, Case{"German", "Spielen", "{0} %"},
                          Case{"French", "Jouer", "{0} %"}, Case{"Japanese", "Play", "{0}%"}}) {
        SCOPED_TRACE(c.device);
        platform::Device::Mutable().systemLanguage = c.device;
        // Follows the change of device language, because the manager would otherwise keep the
        // choice made for the previous case.
        LocalizationManager::Reset();
        EXPECT_EQ(LocalizationManager::Localize("Play"), c.play);
        EXPECT_EQ(LocalizationManager::Localize("CompletedPctFormat"), c.pct);
        // Looks for a real line break, which shows that the backslash n pairs of the table were
        // replaced on the way to the caller.
        EXPECT_EQ(LocalizationManager::Localize("PolicyText").find('\n') != std::string::npos, true);
    }
    // Clears the French or fallback choice of the loop, so later tests do not start from it.
    LocalizationManager::Reset();
    platform::Device::Mutable().systemLanguage = previous;
}

}  // namespace
}  // namespace sr
