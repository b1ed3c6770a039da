#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sr {

// How one culture writes one kind of number text, as pieces around the
// digits: "-" before and "" after a negative number, "," between groups of
// three, "." before the decimals. Read from ICU by the table's writer
// (storerun_culture_table), so that a build without ICU (the browser's)
// writes the same texts.
struct NumberShape {
    std::string_view positivePrefix;
    std::string_view positiveSuffix;
    std::string_view negativePrefix;
    std::string_view negativeSuffix;
    std::string_view group;    // between groups of the integer digits; "" when not grouped
    std::string_view decimal;  // before the decimals
    int primaryGroup = 3;      // digits in the last group (0: no grouping)
    int secondaryGroup = 3;    // digits in each group before it
    int decimals = -1;         // a currency's own decimals; -1 for number texts
    std::string_view nan;
    std::string_view infinity;
    std::string_view negativeInfinity;
};

// One culture's two shapes, under its BCP 47 name ("und": the invariant culture).
struct CultureShape {
    std::string_view name;
    NumberShape number;
    NumberShape currency;
};

struct LanguageCulture {
    std::string_view systemLanguage;  // "German"
    std::string_view culture;         // "de-DE"
};

struct CurrencyCulture {
    std::string_view code;      // "EUR"
    std::string_view localeId;  // ICU's identifier of the first culture paying in it ("de_AT")
    std::string_view culture;   // its BCP 47 name ("de-AT")
};

// The culture data the game's number texts need, compiled in
// (CultureTableData.inc, written by storerun_culture_table from ICU).
class CultureTable {
public:
    static std::span<const CultureShape> Cultures();
    static std::span<const LanguageCulture> Languages();
    static std::span<const CurrencyCulture> Currencies();

    // The culture named `name`; null when the table has none.
    static const CultureShape* Find(std::string_view name);
    // The culture of a system language's name; "" when it is none.
    static std::string_view CultureOfLanguage(std::string_view systemLanguage);
    // The first culture paying in `upperCaseCode`; null when none does.
    static const CurrencyCulture* CultureOfCurrency(std::string_view upperCaseCode);

    // `value` in `shape` with exactly `decimals` decimals, rounded from the
    // shortest decimal text that reads back as it, halves away from zero.
    static std::string Format(const NumberShape& shape, double value, int decimals);
    static std::string Format(const NumberShape& shape, float value, int decimals);
};

}  // namespace sr
