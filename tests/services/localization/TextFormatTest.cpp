/*
 * Checks how TextFormat::Format fills one argument into a text, and what it does with a text it
 * cannot use. A well-formed text comes back filled and logs nothing. A malformed one, or one whose
 * width or precision breaks the limit, comes back unchanged with a single warning. The loops that
 * expect warnings open a fresh LogCapture per text, so the counts belong to that text alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/localization/TextFormat.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

class TextFormatTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetEcho(false, false); }
    void TearDown() override { platform::Log::SetEcho(true, false); }
};

TEST_F(TextFormatTest, FillsThePlaceholdersOfWellFormedTexts) {
    struct Case {
        std::string format;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"{0}", "7"},          {"Level {0}", "Level 7"}, {"{0}%", "7%"},     {"+{0}$", "+7$"},
        {"{}", "7"},           {"{0} / {0}", "7 / 7"},   {"{{0}} {0}", "{0} 7"}, {"no placeholder", "no placeholder"},
        {"{0:>3}", "  7"},     {"", ""},
    };
    testsupport::LogCapture log;
    // Doubled braces are an escape and print as single ones, so "{{0}} {0}" gives "{0} 7"; ">3"
    // right-aligns in three columns and gives two spaces and the 7.
    for (const Case& c : cases) EXPECT_EQ(TextFormat::Format(c.format, 7), c.expected) << c.format;
    EXPECT_EQ(TextFormat::Format("Version {0}", std::string("0.1.0")), "Version 0.1.0");
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(TextFormatTest, AMalformedTextIsShownAsItStandsWithOneWarningPerText) {
    // Only one argument is passed, so "{1}" and the second "{:d}" ask for a value that is not
    // there; the others have an unpaired brace, an unknown name or an unknown specifier.
    const std::vector<std::string> malformed = {
        "Level {0", "Level {1}", "{0:N2}", "100%}", "{x}", "{0}{", "{:d}{:d}",
    };
    for (const std::string& format : malformed) {
        SCOPED_TRACE(format);
        testsupport::LogCapture log;
        EXPECT_EQ(TextFormat::Format(format, 7), format);
        EXPECT_EQ(TextFormat::Format(format, 8), format);  // every frame of a counter: no second warning
        // An assertion, because the next check indexes the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("[TextFormat] the text '" + format + "' is no valid format (", 0), 0u)
            << log.lines[0];
    }
}

// Padding is design data too: a label never needs more than the limit, and
// a width in the billions asked for gigabytes (std::bad_alloc).
TEST_F(TextFormatTest, WidthsAndPrecisionsPastTheLimitAreShownAsTheyStandNamingTheLimit) {
    struct Case {
        std::string format;
        std::string why;  // empty: formatted as usual
    };
    const std::string limit = std::to_string(TextFormat::MaxWidth);
    // A number counts only where it is a width or precision: in "{0:9>4}" the 9 is the fill,
    // giving "9997", and escaped braces hold plain text. The twenty-digit width does not fit in 64
    // bits.
    const std::vector<Case> cases = {
        {"{0:" + limit + "}", ""},
        {"{0:0>" + limit + "}", ""},
        {"{0:9>4}|{0:+}", ""},
        {"{{0:2000000000}} {0}", ""},
        {"{0:" + std::to_string(TextFormat::MaxWidth + 1) + "}", "above the limit of " + limit},
        {"{0:2000000000}", "above the limit of " + limit},
        {"Level {0:>99999999999999999999}", "above the limit of " + limit},
        {"{0:.2000000000}", "above the limit of " + limit},
        {"{0} {0:x<1000}", "above the limit of " + limit},
        {"{0:{0}}", "taken from an argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        testsupport::LogCapture log;
        const std::string shown = TextFormat::Format(c.format, 7);
        if (c.why.empty()) {
            EXPECT_EQ(shown, fmt::format(fmt::runtime(c.format), 7));
            EXPECT_TRUE(log.lines.empty()) << log.lines.front();
            continue;
        }
        EXPECT_EQ(shown, c.format);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("'" + c.format + "' is no valid format (a width or precision"), std::string::npos)
            << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.why), std::string::npos) << log.lines[0];
    }
}

}  // namespace
}  // namespace sr
