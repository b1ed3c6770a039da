#include "foundation/core/Culture.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/numsys.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>

#include "platform/core/Device.h"

namespace sr {

namespace {

namespace number = icu::number;

// The device's system-language names and the ICU language (and script) each
// stands for. The region comes from ICU's likely subtags.
constexpr std::array<std::pair<std::string_view, std::string_view>, 42> SystemLanguageTags{{
    {"Afrikaans", "af"},   {"Arabic", "ar"},      {"Basque", "eu"},
    {"Belarusian", "be"},  {"Bulgarian", "bg"},   {"Catalan", "ca"},
    {"Chinese", "zh"},     {"Czech", "cs"},       {"Danish", "da"},
    {"Dutch", "nl"},       {"English", "en"},     {"Estonian", "et"},
    {"Faroese", "fo"},     {"Finnish", "fi"},     {"French", "fr"},
    {"German", "de"},      {"Greek", "el"},       {"Hebrew", "he"},
    {"Hungarian", "hu"},   {"Icelandic", "is"},   {"Indonesian", "id"},
    {"Italian", "it"},     {"Japanese", "ja"},    {"Korean", "ko"},
    {"Latvian", "lv"},     {"Lithuanian", "lt"},  {"Norwegian", "nb"},
    {"Polish", "pl"},      {"Portuguese", "pt"},  {"Romanian", "ro"},
    {"Russian", "ru"},     {"SerboCroatian", "sr_Latn"}, {"Slovak", "sk"},
    {"Slovenian", "sl"},   {"Spanish", "es"},     {"Swedish", "sv"},
    {"Thai", "th"},        {"Turkish", "tr"},     {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},  {"ChineseSimplified", "zh_Hans"}, {"ChineseTraditional", "zh_Hant"},
}};

std::string Utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// A locale with its likely region: "de" becomes "de_DE", "zh_Hant" "zh_TW".
std::string Specific(std::string_view tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::createFromName(std::string(tag).c_str());
    icu::Locale full = locale;
    full.addLikelySubtags(status);
    if (U_FAILURE(status) || full.isBogus()) return std::string(tag);
    const bool scriptMatters = std::string_view(locale.getScript()).size() > 0;
    std::string id = full.getLanguage();
    if (scriptMatters) id += std::string("_") + full.getScript();
    if (*full.getCountry() != '\0') id += std::string("_") + full.getCountry();
    return id;
}

// The base settings every number text of a culture shares: Latin digits
// (number texts never switch to native digits), grouping at the culture's
// sizes even where it would skip short numbers, halves away from zero.
number::LocalizedNumberFormatter BaseFormatter(const std::string& localeId) {
    UErrorCode status = U_ZERO_ERROR;
    icu::NumberingSystem* latin = icu::NumberingSystem::createInstanceByName("latn", status);
    number::UnlocalizedNumberFormatter settings = number::NumberFormatter::with()
                                                      .grouping(UNUM_GROUPING_ON_ALIGNED)
                                                      .roundingMode(UNUM_ROUND_HALFUP);
    if (U_SUCCESS(status) && latin != nullptr) settings = std::move(settings).adoptSymbols(latin);
    return std::move(settings).locale(icu::Locale::createFromName(localeId.c_str()));
}

// Formatters are built on first use and kept: building one costs far more
// than formatting with it.
const number::LocalizedNumberFormatter& NumberFormatterFor(const std::string& localeId, int decimals) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<number::LocalizedNumberFormatter>> cache;
    auto& slot = cache[{localeId, decimals}];
    if (!slot) {
        slot = std::make_unique<number::LocalizedNumberFormatter>(
            BaseFormatter(localeId).precision(number::Precision::fixedFraction(decimals)));
    }
    return *slot;
}

const number::LocalizedNumberFormatter& CurrencyFormatterFor(const std::string& localeId) {
    static std::map<std::string, std::unique_ptr<number::LocalizedNumberFormatter>> cache;
    auto& slot = cache[localeId];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        std::array<UChar, 4> code{};
        // ICU reads an empty identifier as the process's default locale; the
        // invariant culture has no currency.
        const int length = localeId.empty() ? 0
                                            : ucurr_forLocale(localeId.c_str(), code.data(),
                                                              static_cast<int32_t>(code.size()), &status);
        // "XXX" is ISO's "no currency": ICU writes it as the generic sign.
        const icu::CurrencyUnit unit(U_SUCCESS(status) && length == 3 ? code.data() : u"XXX", status);
        slot = std::make_unique<number::LocalizedNumberFormatter>(BaseFormatter(localeId).unit(unit));
    }
    return *slot;
}

std::string Render(const number::FormattedNumber& formatted, UErrorCode status) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string("number format: ") + u_errorName(status));
    const icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("number format: ") + u_errorName(status));
    return Utf8(text);
}

// The shortest decimal text that reads back as `value`; formatted from this
// text, 0.35f is rounded as 0.35 and not as the binary value just below it.
template <class Float>
std::string Format(const number::LocalizedNumberFormatter& formatter, Float value) {
    UErrorCode status = U_ZERO_ERROR;
    // A NaN has no sign to show (0 / 0 on this processor gives one with the sign bit set).
    if (std::isnan(value)) return Render(formatter.formatDouble(std::numeric_limits<double>::quiet_NaN(), status), status);
    if (!std::isfinite(value)) return Render(formatter.formatDouble(static_cast<double>(value), status), status);
    std::array<char, 64> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{}) return Render(formatter.formatDouble(static_cast<double>(value), status), status);
    const icu::StringPiece decimal(digits.data(), static_cast<int32_t>(end - digits.data()));
    return Render(formatter.formatDecimal(decimal, status), status);
}

void CheckDecimals(int decimals) {
    if (decimals < 0 || decimals > 99) {
        throw std::invalid_argument("Culture::FormatNumber: " + std::to_string(decimals) +
                                    " decimals; a number text has 0 to 99");
    }
}

// The map read once: the locale data is fixed for the life of the process.
const std::unordered_map<std::string, std::string>& CultureByCurrency() {
    static const std::unordered_map<std::string, std::string> map = Culture::ReadCultureByCurrency();
    return map;
}

}  // namespace

std::unordered_map<std::string, std::string> Culture::ReadCultureByCurrency() {
    std::unordered_map<std::string, std::string> result;
    const int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char* id = uloc_getAvailable(i);
        UErrorCode status = U_ZERO_ERROR;
        std::array<char, ULOC_COUNTRY_CAPACITY> country{};
        uloc_getCountry(id, country.data(), static_cast<int32_t>(country.size()), &status);
        if (U_FAILURE(status) || country[0] == '\0') continue;  // not a region's culture
        std::array<UChar, 4> code{};
        const int32_t length = ucurr_forLocale(id, code.data(), static_cast<int32_t>(code.size()), &status);
        if (U_FAILURE(status) || length != 3) continue;  // a region without a currency ("001")
        result.try_emplace(Upper(Utf8(icu::UnicodeString(code.data(), length))), id);
    }
    return result;
}

std::vector<std::string_view> Culture::SystemLanguages() {
    std::vector<std::string_view> names;
    for (const auto& [name, tag] : SystemLanguageTags) names.push_back(name);
    return names;
}

Culture Culture::Invariant() { return Culture(std::string()); }

Culture Culture::ForSystemLanguage(std::string_view systemLanguage) {
    const auto found = std::ranges::find(SystemLanguageTags, systemLanguage, &std::pair<std::string_view, std::string_view>::first);
    if (found == SystemLanguageTags.end()) return Invariant();
    return Culture(Specific(found->second));
}

Culture Culture::Current() {
    // Looked up once per language name: Current() is called for every text.
    static std::string lastLanguage;
    static std::optional<Culture> lastCulture;
    const std::string& language = platform::Device::Info().systemLanguage;
    if (!lastCulture || language != lastLanguage) {
        lastCulture = ForSystemLanguage(language);
        lastLanguage = language;
    }
    return *lastCulture;
}

std::optional<Culture> Culture::UsingCurrency(std::string_view isoCurrencyCode) {
    const auto& map = CultureByCurrency();
    const auto found = map.find(Upper(isoCurrencyCode));
    if (found == map.end()) return std::nullopt;
    return Culture(found->second);
}

std::string Culture::Name() const {
    if (localeId_.empty()) return "und";
    UErrorCode status = U_ZERO_ERROR;
    const std::string tag = icu::Locale::createFromName(localeId_.c_str()).toLanguageTag<std::string>(status);
    return U_SUCCESS(status) ? tag : localeId_;
}

std::string Culture::FormatNumber(double value, int decimals) const {
    CheckDecimals(decimals);
    return Format(NumberFormatterFor(localeId_, decimals), value);
}

std::string Culture::FormatNumber(float value, int decimals) const {
    CheckDecimals(decimals);
    return Format(NumberFormatterFor(localeId_, decimals), value);
}

std::string Culture::FormatCurrency(double amount) const { return Format(CurrencyFormatterFor(localeId_), amount); }

}  // namespace sr
