#include "CultureTableWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "foundation/core/Culture.h"

namespace sr::tools {

namespace {

// A probe with digits in every place a group can start and two decimals, exact in a double.
constexpr double Probe = 1234567890123.25;
constexpr int ProbeIntegerDigits = 13;

struct Shape {
    std::string positivePrefix, positiveSuffix, negativePrefix, negativeSuffix, group, decimal;
    int primaryGroup = 0, secondaryGroup = 0, decimals = -1;
    std::string nan, infinity, negativeInfinity;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Pieces {
    std::string prefix, middle, suffix;
};

Pieces Cut(const std::string& text, const std::string& culture) {
    const auto first = std::ranges::find_if(text, IsDigit);
    const auto last = std::find_if(text.rbegin(), text.rend(), IsDigit);
    if (first == text.end()) throw std::runtime_error(culture + " writes no Latin digit in '" + text + "'");
    Pieces out;
    out.prefix.assign(text.begin(), first);
    out.middle.assign(first, last.base());
    out.suffix.assign(last.base(), text.end());
    return out;
}

// Reads separators and group sizes from the digits of the probe.
void ReadMiddle(const std::string& middle, bool withDecimals, Shape& shape, const std::string& culture) {
    std::vector<std::string> runs;  // alternating: digits, separator, digits, ...
    for (const char c : middle) {
        const bool digit = IsDigit(c);
        if (runs.empty() || (runs.size() % 2 == 1) != digit) runs.emplace_back();
        runs.back() += c;
    }
    int digits = 0;
    for (size_t i = 0; i < runs.size(); i += 2) digits += static_cast<int>(runs[i].size());
    const int decimals = digits - ProbeIntegerDigits;
    if (decimals < 0 || (!withDecimals && decimals != 2)) {
        throw std::runtime_error(culture + ": '" + middle + "' is not the probe's digits");
    }
    if (withDecimals) shape.decimals = decimals;
    size_t integerRuns = runs.size();
    if (decimals > 0) {
        if (runs.size() < 3 || static_cast<int>(runs.back().size()) != decimals) {
            throw std::runtime_error(culture + ": no decimals to read in '" + middle + "'");
        }
        shape.decimal = runs[runs.size() - 2];
        integerRuns = runs.size() - 2;
    }
    if (integerRuns == 1) return;  // not grouped
    shape.group = runs[1];
    shape.primaryGroup = static_cast<int>(runs[integerRuns - 1].size());
    shape.secondaryGroup = integerRuns >= 5 ? static_cast<int>(runs[integerRuns - 3].size()) : shape.primaryGroup;
    for (size_t i = 1; i + 1 < integerRuns; i += 2) {
        const bool leading = i == 1;
        const bool inner = !leading && i + 2 < integerRuns;
        if (runs[i] != shape.group ||
            (inner && static_cast<int>(runs[i + 1].size()) != shape.secondaryGroup) ||
            (leading && integerRuns > 3 && static_cast<int>(runs[i + 1].size()) != shape.secondaryGroup)) {
            throw std::runtime_error(culture + ": groups of changing sizes or separators in '" + middle + "'");
        }
    }
}

template <class Write>
Shape Read(const std::string& culture, bool currency, Write write) {
    Shape shape;
    const Pieces positive = Cut(write(Probe), culture);
    const Pieces negative = Cut(write(-Probe), culture);
    if (positive.middle != negative.middle) {
        throw std::runtime_error(culture + ": the negative '" + negative.middle + "' has other digits than '" +
                                 positive.middle + "'");
    }
    shape.positivePrefix = positive.prefix;
    shape.positiveSuffix = positive.suffix;
    shape.negativePrefix = negative.prefix;
    shape.negativeSuffix = negative.suffix;
    ReadMiddle(positive.middle, currency, shape, culture);
    shape.nan = write(std::numeric_limits<double>::quiet_NaN());
    shape.infinity = write(std::numeric_limits<double>::infinity());
    shape.negativeInfinity = write(-std::numeric_limits<double>::infinity());
    return shape;
}

// A C++ string literal of UTF-8 text: bytes beyond ASCII as octal escapes.
std::string Literal(std::string_view text) {
    std::ostringstream out;
    out << '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            out << '\\' << static_cast<char>('0' + (byte >> 6)) << static_cast<char>('0' + ((byte >> 3) & 7))
                << static_cast<char>('0' + (byte & 7));
        } else {
            out << c;
        }
    }
    out << '"';
    return out.str();
}

std::string ShapeLiteral(const Shape& s) {
    std::ostringstream out;
    out << "{" << Literal(s.positivePrefix) << ", " << Literal(s.positiveSuffix) << ", " << Literal(s.negativePrefix)
        << ", " << Literal(s.negativeSuffix) << ", " << Literal(s.group) << ", " << Literal(s.decimal) << ", "
        << s.primaryGroup << ", " << s.secondaryGroup << ", " << s.decimals << ", " << Literal(s.nan) << ", "
        << Literal(s.infinity) << ", " << Literal(s.negativeInfinity) << "}";
    return out.str();
}

}  // namespace

std::string WriteCultureTable() {
    std::map<std::string, Culture> cultures;  // by BCP 47 name
    std::vector<std::pair<std::string, std::string>> languages;
    const Culture invariant = Culture::Invariant();
    cultures.emplace(invariant.Name(), invariant);
    for (const std::string_view language : Culture::SystemLanguages()) {
        const Culture culture = Culture::ForSystemLanguage(language);
        cultures.emplace(culture.Name(), culture);
        languages.emplace_back(std::string(language), culture.Name());
    }
    std::map<std::string, std::pair<std::string, std::string>> currencies;  // code -> ICU id, name
    for (const auto& [code, localeId] : Culture::ReadCultureByCurrency()) {
        const std::optional<Culture> culture = Culture::UsingCurrency(code);
        if (!culture) throw std::runtime_error("no culture pays in " + code);
        cultures.emplace(culture->Name(), *culture);
        currencies.emplace(code, std::make_pair(localeId, culture->Name()));
    }

    std::ostringstream out;
    out << "// Written by storerun_culture_table from ICU's locale data; do not edit.\n"
           "// Each culture: {name, {number: positive prefix, suffix, negative prefix, suffix, group,\n"
           "// decimal, primary and secondary group, -1, NaN, infinity, negative infinity}, {currency: the\n"
           "// same, with the currency's decimals}}.\n\n";
    out << "constexpr CultureShape CultureShapes[] = {\n";
    for (const auto& entry : cultures) {
        const auto& name = entry.first;
        const auto& culture = entry.second;
        const Shape number = Read(name, false, [&](double v) { return culture.FormatNumber(v, 2); });
        const Shape currency = Read(name, true, [&](double v) { return culture.FormatCurrency(v); });
        out << "    {" << Literal(name) << ",\n     " << ShapeLiteral(number) << ",\n     " << ShapeLiteral(currency)
            << "},\n";
    }
    out << "};\n\nconstexpr LanguageCulture LanguageCultures[] = {\n";
    for (const auto& [language, culture] : languages) {
        out << "    {" << Literal(language) << ", " << Literal(culture) << "},\n";
    }
    out << "};\n\nconstexpr CurrencyCulture CurrencyCultures[] = {\n";
    for (const auto& [code, culture] : currencies) {
        out << "    {" << Literal(code) << ", " << Literal(culture.first) << ", " << Literal(culture.second) << "},\n";
    }
    out << "};\n";
    return out.str();
}

}  // namespace sr::tools
