// sr::Culture for builds without ICU (the browser's): the same texts, from
// the compiled-in table that storerun_culture_table read from ICU. Here a
// culture's identifier is its BCP 47 name.

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "foundation/core/Culture.h"
#include "foundation/core/CultureTable.h"
#include "platform/core/Device.h"

namespace sr {

namespace {

// The result is compared with upper-case currency codes. Each byte is read as unsigned char
// because std::toupper is undefined for negative values other than EOF.
std::string Upper(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// Runs before formatting because Round in the table's code turns `decimals` into a size_t, where a
// negative count would become a huge one.
void CheckDecimals(int decimals) {
    if (decimals < 0 || decimals > 99) {
        throw std::invalid_argument("Culture::FormatNumber: " + std::to_string(decimals) +
                                    " decimals; a number text has 0 to 99");
    }
}

const CultureShape& ShapeOf(const std::string& name) {
    // The invariant culture carries an empty identifier, but the table lists it as "und".
    const CultureShape* shape = CultureTable::Find(name.empty() ? std::string_view("und") : std::string_view(name));
    if (shape == nullptr) throw std::runtime_error("the culture table has no " + name);
    return *shape;
}

}  // namespace

std::unordered_map<std::string, std::string> Culture::ReadCultureByCurrency() {
    std::unordered_map<std::string, std::string> result;
    for (const CurrencyCulture& entry : CultureTable::Currencies()) {
        // try_emplace leaves an existing entry alone, so if a code were listed twice the earlier
        // culture would stay.
        result.try_emplace(std::string(entry.code), std::string(entry.localeId));
    }
    return result;
}

std::vector<std::string_view> Culture::SystemLanguages() {
    std::vector<std::string_view> names;
    for (const LanguageCulture& entry : CultureTable::Languages()) names.push_back(entry.systemLanguage);
    return names;
}

Culture Culture::Invariant() { return Culture(std::string()); }

Culture Culture::ForSystemLanguage(std::string_view systemLanguage) {
    const std::string_view name = CultureTable::CultureOfLanguage(systemLanguage);
    // An unlisted language and "und" both end as the empty identifier, so the result compares
    // equal to Invariant().
    if (name.empty() || name == "und") return Invariant();
    return Culture(std::string(name));
}

Culture Culture::Current() {
    static std::string lastLanguage;
    static std::optional<Culture> lastCulture;
    const std::string& language = platform::Device::Info().systemLanguage;
    // The language is compared on each call, so a changed device language replaces the kept
    // culture; the table is searched again only then.
    if (!lastCulture || language != lastLanguage) {
        lastCulture = ForSystemLanguage(language);
        lastLanguage = language;
    }
    return *lastCulture;
}

std::optional<Culture> Culture::UsingCurrency(std::string_view isoCurrencyCode) {
    // The table compares codes exactly, hence the upper-casing. The culture takes `entry->culture`
    // rather than `localeId`, since ShapeOf looks cultures up by BCP 47 name.
    const CurrencyCulture* entry = CultureTable::CultureOfCurrency(Upper(isoCurrencyCode));
    if (entry == nullptr) return std::nullopt;
    return Culture(std::string(entry->culture));
}

std::string Culture::Name() const { return localeId_.empty() ? "und" : localeId_; }

std::string Culture::FormatNumber(double value, int decimals) const {
    CheckDecimals(decimals);
    return CultureTable::Format(ShapeOf(localeId_).number, value, decimals);
}

std::string Culture::FormatNumber(float value, int decimals) const {
    CheckDecimals(decimals);
    return CultureTable::Format(ShapeOf(localeId_).number, value, decimals);
}

std::string Culture::FormatCurrency(double amount) const {
    const NumberShape& currency = ShapeOf(localeId_).currency;
    // A shape whose decimals are -1 is raised to 0, which Round can take.
    return CultureTable::Format(currency, amount, std::max(0, currency.decimals));
}

}  // namespace sr
