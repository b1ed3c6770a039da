/*
 * Calls Show, ShowRaw and ShowVariant on a FeedbackMessage and reads the text of the popup each
 * one returns. SetUp writes a small localization table, resets the localization and builds the
 * popups on the canvas, so the order of those steps decides what a key resolves to. The tests
 * cover a list of variants, other translations, raw text and an empty list. TearDown restores the
 * shared language and resets the localization.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "presentation/TempResources.h"
#include "presentation/floating/FeedbackMessage.h"
#include "presentation/floating/FloatingFixture.h"
#include "services/localization/LocalizationManager.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// Popups of messages over a table of this test's own, read in English.
class FeedbackMessageTest : public floatingtest::FloatingFixture {
protected:
    void SetUp() override {
        FloatingFixture::SetUp();
        previousLanguage = platform::Device::Info().systemLanguage;
        platform::Device::Mutable().systemLanguage = "English";
        resources.Write("Localization/Feedback.tsv",
                        "Key\tEnglish\n"
                        "Praise\t[\"Great!\", \"Nice!\", \"Wow!\"]\n"
                        "Plain\tWell done\n"
                        "NoVariants\t[]\n");
        // Reset follows the write and the language change, so nothing looked up for an earlier
        // test answers for these keys.
        LocalizationManager::Reset();
        popups = &MakePopups<FeedbackMessage, platform::Text>("Messages");
        Frames(1, Frame);
    }
    void TearDown() override {
        LocalizationManager::Reset();
        platform::Device::Mutable().systemLanguage = previousLanguage;
        FloatingFixture::TearDown();
    }

    // The text of the popup started for `key`, or "" when none started.
    std::string Shown(std::string_view key) {
        const platform::Text* shown = popups->Show(key, {0.0f, 0.0f, 10.0f});
        return shown != nullptr ? shown->text() : std::string();
    }

    testsupport::TempResources resources;
    std::string previousLanguage;
    FeedbackMessage* popups = nullptr;
};

TEST_F(FeedbackMessageTest, AJsonArrayTranslationGivesEveryVariantAtRandomAndNothingElse) {
    // The seed makes the draws repeatable. With three equal chances, 30 draws miss a given variant
    // with probability (2/3)^30, about 0.000005.
    platform::Random::Seed(11);
    const std::set<std::string> variants{"Great!", "Nice!", "Wow!"};
    std::set<std::string> seen;
    for (int k = 0; k < 30; ++k) {
        const std::string text = Shown("Praise");
        EXPECT_EQ(variants.count(text), 1u) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen, variants);
}

TEST_F(FeedbackMessageTest, AnyOtherTranslationPopsUpTheKeyItself) {
    const struct {
        const char* key;
        const char* shown;
    } cases[] = {
        {"Plain", "Plain"},            // a text, not a list: the key, not "Well done"
        {"NoVariants", "NoVariants"},  // an empty list leaves nothing to pick
        {"Missing", "Missing"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.key), c.shown) << c.key;
}

TEST_F(FeedbackMessageTest, ARawTextPopsUpUnchangedAndDrawsNoRandomNumber) {
    int draws = 0;
    // The source refers to the local count, so it must not be drawn from once this test body has
    // ended.
    platform::Random::SetSource([&draws] {
        ++draws;
        return 0u;
    });
    // "Praise" is also a key of the table, so a lookup would have turned it into one of the
    // variants.
    const platform::Text* shown = popups->ShowRaw("Praise", {0.0f, 0.0f, 10.0f});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "Praise");
    EXPECT_EQ(draws, 0);
}

TEST_F(FeedbackMessageTest, AnEmptyListOfVariantsShowsNothingAndWarnsOnce) {
    testsupport::LogCapture log;
    EXPECT_EQ(popups->ShowVariant({}, {0.0f, 0.0f, 10.0f}), nullptr);
    // The repeated call must add no second line to the log.
    EXPECT_EQ(popups->ShowVariant({}, {0.0f, 0.0f, 10.0f}), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Messages"), std::string::npos) << log.lines[0];
    EXPECT_EQ(popups->currentIndex, 0) << "no slot of the ring was taken";
    EXPECT_FALSE(popups->graphicPool[0]);

    // The refusals leave the component usable: the next list with an entry pops up as usual.
    const platform::Text* shown = popups->ShowVariant({"Only"}, {0.0f, 0.0f, 10.0f});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "Only");
}

}  // namespace
}  // namespace sr
