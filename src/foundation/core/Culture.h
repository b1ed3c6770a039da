#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sr {

// The conventions number texts follow in one language and region: group
// and decimal separators, group sizes, negative signs, currency symbols and
// their places. The data and the formatting are ICU's (with Latin digits in
// every culture); nothing here is a table of our own. A build without ICU
// (the browser's) formats from CultureTable instead: ICU's data as the table's
// writer read it, giving the same texts. Each formatter is built
// once per culture and reused. Main thread only.
//
// Numbers are rounded from the shortest decimal that reads back as the given
// value (0.35f is 0.35, not 0.3499999940...), exact halves away from zero:
// 0.25 with one decimal gives 0.3, -0.25 gives -0.3.
class Culture {
public:
    // The culture-neutral conventions: "1,234.5", "NaN", "Infinity" as "∞".
    static Culture Invariant();
    // The culture of a device system language ("English", "German", "French",
    // "ChineseTraditional", ...), in the language's main region (en-US, de-DE,
    // fr-FR, zh-TW); the invariant culture for "Unknown" and for a name that
    // is not a system language.
    static Culture ForSystemLanguage(std::string_view systemLanguage);
    // The culture of the device's system language (platform::Device), read now.
    static Culture Current();
    // The first culture, among all cultures of a region, whose region pays
    // in `isoCurrencyCode` (compared without regard to case: "eur" is "EUR"),
    // in the order ICU lists its locales; nothing when no region uses it.
    static std::optional<Culture> UsingCurrency(std::string_view isoCurrencyCode);
    // Every currency some region's culture pays in (upper-case ISO code),
    // with the first such culture in ICU's order of locales, read afresh from
    // ICU (UsingCurrency reads it once and keeps it).
    static std::unordered_map<std::string, std::string> ReadCultureByCurrency();
    // The system-language names that have a culture of their own, in a fixed order.
    static std::vector<std::string_view> SystemLanguages();

    // The locale identifier, BCP 47 ("en-US"; "und" for the invariant culture).
    std::string Name() const;

    // `value` with group separators and exactly `decimals` decimals (0 to 99):
    // the standard "N<decimals>" number text. NaN and the infinities give the
    // culture's texts for them. Throws std::invalid_argument for decimals
    // outside 0...99.
    std::string FormatNumber(double value, int decimals) const;
    std::string FormatNumber(float value, int decimals) const;
    // `amount` as a sum of the culture's own currency, with its symbol and its
    // usual decimals: the standard "C" text ("$1,234.50", "1.234,50 €").
    // Without a currency (the invariant culture) the generic sign "¤" stands.
    std::string FormatCurrency(double amount) const;

    bool operator==(const Culture&) const = default;

private:
    explicit Culture(std::string localeId) : localeId_(std::move(localeId)) {}

    // ICU's locale identifier ("de_DE"; in a build without ICU the BCP 47
    // name, "de-DE"); empty for the invariant culture.
    std::string localeId_;
};

}  // namespace sr
