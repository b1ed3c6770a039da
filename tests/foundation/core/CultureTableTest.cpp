// The compiled-in culture table (what the browser build formats with) against
// ICU itself: the table is what ICU's data says today, and every text the
// table gives is ICU's text, for every culture, value and decimal count the
// game's formats reach.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "CultureTableWriter.h"
#include "foundation/core/Culture.h"
#include "foundation/core/CultureTable.h"

#ifndef STORERUN_SOURCE_DIR
#error "the test reads the committed table"
#endif

namespace sr {
namespace {

// Chosen for the edges of formatting: both zeros, halves of either sign, decimals that binary
// cannot hold exactly, values that gain a digit when rounded (999.95), whole numbers beyond the 53
// bits of a double, very large and very small values, NaN and the infinities.
const std::vector<double>& Values() {
    static const std::vector<double> values = {
        0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 0.25, -0.25, 0.35, 2.675, 0.045, -0.04, 0.001, 0.0049, 5, 12, 123,
        999.95, 999.5, 1234, -1234.5, 12345, 123456, 1234567.891, -98765432.1, 1e15 + 0.5, 1e21, 1.5e-7,
        123456789012345678.0, 4.35, 1.005, 9.995,
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()};
    return values;
}

// Kept as floats, not widened, because 0.35f and 0.35 are different numbers. 16777216 is 2^24,
// where floats stop holding every whole number.
const std::vector<float>& FloatValues() {
    static const std::vector<float> values = {0.35f, 1.05f, 2.675f, -7.5f, 0.1f, 1234.5678f, 16777216.0f,
                                              3.4e38f, 1e-6f, -0.05f, 99.95f};
    return values;
}

// The ICU culture and the table's shape of each culture the game can reach.
struct Reachable {
    // The language or currency code that led here, used in failure messages.
    std::string how;
    Culture culture;
    // Null when the table has no such culture. One test asserts that this does not happen; the
    // text comparisons skip such entries.
    const CultureShape* shape;
};

// Collects the invariant culture, one entry per system language and one per currency. A culture
// reached in more than one way is listed once for each.
std::vector<Reachable> ReachableCultures() {
    std::vector<Reachable> out;
    out.push_back({"invariant", Culture::Invariant(), CultureTable::Find("und")});
    for (const std::string_view language : Culture::SystemLanguages()) {
        out.push_back({std::string(language), Culture::ForSystemLanguage(language),
                       CultureTable::Find(CultureTable::CultureOfLanguage(language))});
    }
    for (const CurrencyCulture& currency : CultureTable::Currencies()) {
        const auto culture = Culture::UsingCurrency(currency.code);
        if (!culture) continue;  // reported by TheTableIsWhatIcuSaysNow
        out.push_back({std::string(currency.code), *culture, CultureTable::Find(currency.culture)});
    }
    return out;
}

// 17 significant digits tell any two doubles apart, so a failure message names the exact value:
// 0.35 shows as 0.34999999999999998.
std::string Shown(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

TEST(CultureTable, TheTableIsWhatIcuSaysNow) {
    // Binary mode keeps line endings as they are, since the comparison is byte for byte. An
    // unreadable file gives an empty text and fails it.
    std::ifstream file(std::string(STORERUN_SOURCE_DIR) + "/src/foundation/core/CultureTableData.inc", std::ios::binary);
    std::ostringstream committed;
    committed << file.rdbuf();
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole tables.
    EXPECT_TRUE(committed.str() == tools::WriteCultureTable())
        << "ICU's data differs from the compiled-in table: rewrite it with "
           "build/<preset>/tools/culture_table/storerun_culture_table src/foundation/core/CultureTableData.inc";
}

TEST(CultureTable, EveryCultureTheGameReachesIsInTheTableUnderItsName) {
    for (const Reachable& reach : ReachableCultures()) {
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(reach.shape, nullptr) << reach.how;
        EXPECT_EQ(reach.shape->name, reach.culture.Name()) << reach.how;
    }
    // Equal sizes catch rows that only one side has, which the loop above cannot see when the
    // extra row is in the table.
    EXPECT_EQ(CultureTable::Languages().size(), Culture::SystemLanguages().size());
    EXPECT_EQ(CultureTable::Currencies().size(), Culture::ReadCultureByCurrency().size());
    // An unknown language gives an empty name, while an unknown currency gives a null pointer.
    EXPECT_EQ(CultureTable::CultureOfLanguage("Klingon"), "");
    EXPECT_EQ(CultureTable::CultureOfCurrency("XYZ"), nullptr);
}

// The assertions are fatal, so the first differing text ends the test instead of flooding the log
// with thousands of similar failures.
TEST(CultureTable, NumberTextsAreIcusForEveryCultureValueAndDecimals) {
    int compared = 0;
    for (const Reachable& reach : ReachableCultures()) {
        if (reach.shape == nullptr) continue;
        for (const int decimals : {0, 1, 2, 3, 6, 20}) {
            for (const double value : Values()) {
                ASSERT_EQ(CultureTable::Format(reach.shape->number, value, decimals),
                          reach.culture.FormatNumber(value, decimals))
                    << reach.how << " " << Shown(value) << " N" << decimals;
                ++compared;
            }
            for (const float value : FloatValues()) {
                ASSERT_EQ(CultureTable::Format(reach.shape->number, value, decimals),
                          reach.culture.FormatNumber(value, decimals))
                    << reach.how << " " << Shown(value) << "f N" << decimals;
                ++compared;
            }
        }
    }
    // Guards against a run that passes because its loops were nearly empty. One culture gives 6
    // decimal counts times 46 values, 276 comparisons, so at least 37 entries must have been
    // compared.
    EXPECT_GT(compared, 10000);
}

TEST(CultureTable, CurrencyTextsAreIcusForEveryCultureAndValue) {
    for (const Reachable& reach : ReachableCultures()) {
        if (reach.shape == nullptr) continue;
        for (const double value : Values()) {
            // FormatCurrency chooses the decimals itself, so the table's side takes them from its
            // own currency shape, with a negative count raised to 0.
            ASSERT_EQ(CultureTable::Format(reach.shape->currency, value, std::max(0, reach.shape->currency.decimals)),
                      reach.culture.FormatCurrency(value))
                << reach.how << " " << Shown(value);
        }
    }
}

}  // namespace
}  // namespace sr
