/*
 * Checks the number and currency texts of cultures against texts written out by hand. One table of
 * cases drives the number tests, and a second test reads the shipped localization headers to make
 * sure that each language there has rows in it. The current culture follows the device's system
 * language, which is shared state, so tests that depend on it set it through a guard that puts the
 * old value back.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/core/Culture.h"
#include "foundation/core/ExtensionMethods.h"
#include "platform/core/Device.h"

#ifndef STORERUN_RESOURCES_DIR
#error "the tests read the shipped localization tables"
#endif

namespace sr {
namespace {

// Separators as the culture data writes them.
constexpr const char* NarrowNbsp = "\u202F";  // French groups
// The invariant culture also writes it after its leading currency sign.
constexpr const char* Nbsp = "\u00A0";        // before a trailing currency sign

// Sets the device's system language for one test.
class SystemLanguage {
public:
    // The old language is copied in the initializer list, before the body overwrites it.
    explicit SystemLanguage(std::string language) : saved_(platform::Device::Info().systemLanguage) {
        platform::Device::Mutable().systemLanguage = std::move(language);
    }
    // Runs at the end of the scope, also when a fatal assertion leaves the test early, so the next
    // test finds the language as it was.
    ~SystemLanguage() { platform::Device::Mutable().systemLanguage = saved_; }

private:
    std::string saved_;
};

// The languages the localization tables ship (their header cells after the key column).
std::set<std::string> ShippedLanguages() {
    // A set, because the three tables repeat the same languages in their headers. A table that
    // cannot be opened adds nothing.
    std::set<std::string> languages;
    for (const char* table : {"Feedback.tsv", "Gameplay.tsv", "Panels.tsv"}) {
        std::ifstream file(std::string(STORERUN_RESOURCES_DIR) + "/Localization/" + table);
        std::string header;
        std::getline(file, header);
        std::stringstream cells(header);
        std::string cell;
        std::getline(cells, cell, '\t');  // the key column
        // Trailing white space is trimmed from each cell; otherwise the carriage return of a CRLF
        // line would become part of the last language's name.
        while (std::getline(cells, cell, '\t')) {
            while (!cell.empty() && std::isspace(static_cast<unsigned char>(cell.back()))) cell.pop_back();
            languages.insert(cell);
        }
    }
    return languages;
}

// Shared by the number and currency tests; the currency test does not read `decimals`.
struct FormatCase {
    const char* language;  // a system-language name; "" for the invariant culture
    double value;
    int decimals;
    std::string expected;
};

Culture CultureOf(const std::string& language) {
    return language.empty() ? Culture::Invariant() : Culture::ForSystemLanguage(language);
}

// The rows hold what tends to differ between cultures: group and decimal separators, rounding, and
// the texts for NaN and infinity. The rounding shows at -0.25 with one decimal: it lies exactly
// between -0.2 and -0.3 and becomes -0.3.
const std::vector<FormatCase>& NumberCases() {
    static const std::vector<FormatCase> cases = {
        {"English", 1234.56, 1, "1,234.6"},
        {"English", 1234567.0, 2, "1,234,567.00"},
        {"English", -0.25, 1, "-0.3"},  // exact halves away from zero
        {"English", 0.25, 1, "0.3"},
        {"English", 999.95, 1, "1,000.0"},
        {"English", 0.5, 0, "1"},
        {"English", std::nan(""), 2, "NaN"},
        {"English", -std::numeric_limits<double>::infinity(), 1, "-∞"},
        {"German", 1234.56, 1, "1.234,6"},
        {"German", 1234567.0, 2, "1.234.567,00"},
        {"German", -0.25, 1, "-0,3"},
        {"German", std::nan(""), 2, "NaN"},
        {"French", 1234.56, 1, std::string("1") + NarrowNbsp + "234,6"},
        {"French", 1234567.0, 2, std::string("1") + NarrowNbsp + "234" + NarrowNbsp + "567,00"},
        {"French", -0.25, 1, "-0,3"},
        {"French", std::nan(""), 2, "NaN"},
        {"", 1234.5, 2, "1,234.50"},
        {"", 0.25, 2, "0.25"},
        {"", std::nan(""), 2, "NaN"},
        {"Spanish", 1234.5, 1, "1.234,5"},  // grouped even where the language skips four-digit groups
        {"Arabic", 1234.5, 1, "1,234.5"},   // Latin digits in every culture
    };
    return cases;
}

// Adding a language column to a localization table makes this fail until NumberCases has at least
// three rows for it.
TEST(CultureNumbers, EveryShippedLanguageHasItsOwnRowsInTheTable) {
    const std::set<std::string> shipped = ShippedLanguages();
    ASSERT_FALSE(shipped.empty());
    for (const std::string& language : shipped) {
        int rows = 0;
        for (const FormatCase& c : NumberCases()) rows += language == c.language ? 1 : 0;
        EXPECT_GE(rows, 3) << language << " is shipped but its number texts are not checked";
        // An unknown language name falls back to the invariant culture, so being equal to it would
        // mean that the shipped language has no culture of its own.
        EXPECT_NE(Culture::ForSystemLanguage(language), Culture::Invariant()) << language;
    }
}

TEST(CultureNumbers, FormatWithGroupsAndFixedDecimalsPerCulture) {
    for (const FormatCase& c : NumberCases()) {
        EXPECT_EQ(CultureOf(c.language).FormatNumber(c.value, c.decimals), c.expected)
            << c.language << " " << c.value << " N" << c.decimals;
    }
}

TEST(CultureNumbers, FloatsRoundFromTheNumberTheyReadAs) {
    // 0.35f is 0.3499999940... in binary; as a designer typed it, it rounds up.
    const Culture english = Culture::ForSystemLanguage("English");
    // Rounding the binary value would give "0.3"; rounding the shortest text that reads back as
    // the same float, 0.35, gives "0.4". The next line is the same case with two decimals.
    EXPECT_EQ(english.FormatNumber(0.35f, 1), "0.4");
    EXPECT_EQ(english.FormatNumber(2.675f, 2), "2.68");
    EXPECT_EQ(english.FormatNumber(16777216.0f, 1), "16,777,216.0");
    EXPECT_EQ(english.FormatNumber(std::nanf(""), 1), "NaN");
    // A NaN with the sign bit set, as 0 / 0 gives on this processor, has no sign in its text.
    EXPECT_EQ(english.FormatNumber(-std::nanf(""), 2), "NaN");
    EXPECT_EQ(Culture::Invariant().FormatNumber(-std::nan(""), 2), "NaN");
    // Decimal counts of -1 and 100 are refused with an exception, not clamped.
    EXPECT_THROW(english.FormatNumber(1.0, -1), std::invalid_argument);
    EXPECT_THROW(english.FormatNumber(1.0, 100), std::invalid_argument);
}

// Each block holds its own guard, so one language is restored before the next is set. The guard
// needs a name: an unnamed one would be destroyed at the end of its statement, before the checks.
TEST(CultureNumbers, TheCurrentCultureFollowsTheSystemLanguage) {
    {
        SystemLanguage language("German");
        EXPECT_EQ(ExtensionMethods::ToGuiString(1234.5f), "1.234,5");
        EXPECT_EQ(Culture::Current().Name(), "de-DE");
    }
    {
        SystemLanguage language("English");
        EXPECT_EQ(ExtensionMethods::ToGuiString(1234.5f), "1,234.5");
        EXPECT_EQ(Culture::Current().Name(), "en-US");
    }
    {
        SystemLanguage language("French");
        // As a float, -0.05 reads as an exact half at one decimal and so rounds away from zero.
        EXPECT_EQ(ExtensionMethods::ToGuiString(-0.05f), "-0,1");
    }
    {
        SystemLanguage language("Unknown");
        // A device that cannot name its language gets the invariant culture, the same as an
        // unknown name does below.
        EXPECT_EQ(Culture::Current(), Culture::Invariant());
        EXPECT_EQ(Culture::Current().Name(), "und");
    }
    EXPECT_EQ(Culture::ForSystemLanguage("ChineseTraditional").Name(), "zh-Hant-TW");
    EXPECT_EQ(Culture::ForSystemLanguage("Klingon"), Culture::Invariant());
}

// In the yen row, 1234.5 is an exact half at no decimals and becomes 1,235; rounding halves to
// even would give 1,234.
TEST(CultureCurrency, EachCultureWritesItsOwnCurrency) {
    const FormatCase cases[] = {
        {"English", 1234.5, 0, "$1,234.50"},
        {"English", -1234.565, 0, "-$1,234.57"},
        {"German", 1234.5, 0, std::string("1.234,50") + Nbsp + "€"},
        {"French", 1234.5, 0, std::string("1") + NarrowNbsp + "234,50" + Nbsp + "€"},
        {"Japanese", 1234.5, 0, "￥1,235"},  // the yen has no decimals
        {"", 1234.5, 0, std::string("¤") + Nbsp + "1,234.50"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(CultureOf(c.language).FormatCurrency(c.value), c.expected) << c.language << " " << c.value;
    }
}

// German is current throughout, so dollar texts with English separators show that the currency's
// culture decides, not the language. The code is matched without regard to case. An unknown or
// empty code gives a German number with two decimals and no sign.
TEST(CultureCurrency, ToCurrencyStringUsesACulturePayingInItElseTwoDecimalsOfTheCurrentCulture) {
    SystemLanguage language("German");
    EXPECT_EQ(ExtensionMethods::ToCurrencyString(1234.5, "USD"), "$1,234.50");
    EXPECT_EQ(ExtensionMethods::ToCurrencyString(1234.5, "usd"), "$1,234.50");
    EXPECT_EQ(ExtensionMethods::ToCurrencyString(99.999, "JPY"), "￥100");
    EXPECT_EQ(ExtensionMethods::ToCurrencyString(1234.5, "XYZ"), "1.234,50");
    EXPECT_EQ(ExtensionMethods::ToCurrencyString(1234.5, ""), "1.234,50");
    // Checked first because two empty optionals compare equal, and the next line would then pass
    // for an unknown code.
    ASSERT_TRUE(Culture::UsingCurrency("eur").has_value());
    EXPECT_EQ(Culture::UsingCurrency("eur"), Culture::UsingCurrency("EUR"));
    EXPECT_FALSE(Culture::UsingCurrency("XYZ").has_value());
}

}  // namespace
}  // namespace sr
