/*
 * Looks up cultures, languages and currencies in compiled-in tables and builds number texts from a
 * NumberShape. Both Format overloads go to FormatFloat, which takes the shortest decimal text of
 * the value, splits it into digits, rounds those digits and groups the integer part, then sets the
 * shape's prefix, separators and suffix around them. Rounding works on decimal digits instead of
 * the binary value, so exact halves are seen as written. The lookups are linear searches that
 * match the name exactly, case included.
 */
#include "foundation/core/CultureTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace sr {

namespace {

#include "foundation/core/CultureTableData.inc"

// A decimal number as its digits: integer part and fraction, no sign.
struct Decimal {
    std::string integer;
    std::string fraction;
};

// Splits a shortest text of std::to_chars ("-1.25", "1e+21", "1.5e-07").
Decimal Split(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    int exponent = 0;
    if (const auto e = text.find('e'); e != std::string_view::npos) {
        std::string_view power = text.substr(e + 1);
        // std::from_chars accepts a minus but no leading plus, so the plus of "1e+21" has to go
        // first.
        if (!power.empty() && power.front() == '+') power.remove_prefix(1);
        std::from_chars(power.data(), power.data() + power.size(), exponent);
        text = text.substr(0, e);
    }
    std::string digits;
    int point = static_cast<int>(text.size());
    for (const char c : text) {
        if (c == '.') {
            point = static_cast<int>(digits.size());
        } else {
            digits += c;
        }
    }
    if (point == static_cast<int>(text.size())) point = static_cast<int>(digits.size());
    // `point` counts the digits before the decimal point and may fall outside them: "1.5e-07" has
    // digits "15" and point 1 - 7 = -6, giving fraction "00000015"; "1e+21" has point 22, giving a
    // 1 and 21 zeros.
    point += exponent;
    Decimal out;
    if (point <= 0) {
        out.integer = "0";
        out.fraction = std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        out.integer = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    } else {
        out.integer = digits.substr(0, static_cast<size_t>(point));
        out.fraction = digits.substr(static_cast<size_t>(point));
    }
    return out;
}

// Rounds to `decimals` places, halves away from zero (the digits carry no sign).
void Round(Decimal& number, int decimals) {
    const auto keep = static_cast<size_t>(decimals);
    if (number.fraction.size() <= keep) {
        number.fraction.append(keep - number.fraction.size(), '0');
        return;
    }
    const bool up = number.fraction[keep] >= '5';
    number.fraction.resize(keep);
    if (!up) return;
    // Integer and fraction are joined so a carry can cross the point: 9.96 to one decimal becomes
    // "99", then "00", then "100" with the inserted 1, and splits from the right into "10" and
    // "0".
    std::string all = number.integer + number.fraction;
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i) {
        if (all[static_cast<size_t>(i)] == '9') {
            all[static_cast<size_t>(i)] = '0';
        } else {
            ++all[static_cast<size_t>(i)];
            break;
        }
    }
    if (i < 0) all.insert(all.begin(), '1');
    number.integer = all.substr(0, all.size() - keep);
    number.fraction = all.substr(all.size() - keep);
}

std::string Grouped(std::string integer, const NumberShape& shape) {
    const size_t first = integer.find_first_not_of('0');
    integer = first == std::string::npos ? "0" : integer.substr(first);
    if (shape.primaryGroup <= 0 || shape.group.empty() ||
        integer.size() <= static_cast<size_t>(shape.primaryGroup)) {
        return integer;
    }
    std::string out;
    size_t end = integer.size();
    size_t size = static_cast<size_t>(shape.primaryGroup);
    std::vector<std::string_view> groups;
    const std::string_view digits(integer);
    // Groups are cut from the right, so they are joined in reverse below. With primary 3 and
    // secondary 2, 1234567 yields 567, 34, 12 and reads 12,34,567.
    while (end > size) {
        groups.push_back(digits.substr(end - size, size));
        end -= size;
        // At least 1, or `end` would stop shrinking and the loop would never finish.
        size = static_cast<size_t>(std::max(1, shape.secondaryGroup));
    }
    groups.push_back(digits.substr(0, end));
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if (!out.empty()) out += shape.group;
        out += *group;
    }
    return out;
}

// A template so that std::to_chars sees the original type: 0.35f gives "0.35", but widened to
// double it would give the longer digits of its binary value.
template <class Float>
std::string FormatFloat(const NumberShape& shape, Float value, int decimals) {
    if (std::isnan(value)) return std::string(shape.nan);
    if (std::isinf(value)) return std::string(value < 0 ? shape.negativeInfinity : shape.infinity);
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    Decimal number = Split(std::string_view(text.data(), static_cast<size_t>(result.ptr - text.data())));
    Round(number, decimals);
    // The sign comes from the value before rounding, so -0.04 to one decimal keeps the negative
    // prefix before 0.0, as does negative zero.
    const bool negative = std::signbit(value);
    std::string out(negative ? shape.negativePrefix : shape.positivePrefix);
    out += Grouped(std::move(number.integer), shape);
    if (decimals > 0) {
        out += shape.decimal;
        out += number.fraction;
    }
    out += negative ? shape.negativeSuffix : shape.positiveSuffix;
    return out;
}

}  // namespace

std::span<const CultureShape> CultureTable::Cultures() { return CultureShapes; }
std::span<const LanguageCulture> CultureTable::Languages() { return LanguageCultures; }
std::span<const CurrencyCulture> CultureTable::Currencies() { return CurrencyCultures; }

const CultureShape* CultureTable::Find(std::string_view name) {
    const auto found = std::ranges::find(CultureShapes, name, &CultureShape::name);
    return found == std::end(CultureShapes) ? nullptr : &*found;
}

std::string_view CultureTable::CultureOfLanguage(std::string_view systemLanguage) {
    const auto found = std::ranges::find(LanguageCultures, systemLanguage, &LanguageCulture::systemLanguage);
    return found == std::end(LanguageCultures) ? std::string_view() : found->culture;
}

const CurrencyCulture* CultureTable::CultureOfCurrency(std::string_view upperCaseCode) {
    const auto found = std::ranges::find(CurrencyCultures, upperCaseCode, &CurrencyCulture::code);
    return found == std::end(CurrencyCultures) ? nullptr : &*found;
}

std::string CultureTable::Format(const NumberShape& shape, double value, int decimals) {
    return FormatFloat(shape, value, decimals);
}

std::string CultureTable::Format(const NumberShape& shape, float value, int decimals) {
    return FormatFloat(shape, value, decimals);
}

}  // namespace sr
