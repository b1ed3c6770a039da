// storerun_culture_texts: prints the number and currency texts of every
// system language's culture and of every currency, one line each, through
// sr::Culture. Built natively (ICU) and for the web (the compiled-in table),
// so a test can compare the two builds' texts line by line.

#include <cmath>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "foundation/core/Culture.h"

namespace {

const std::vector<double> Values = {
    0.0, -0.0, 0.5, -0.5, 0.25, -0.25, 0.35, 2.675, 0.045, -0.04, 0.001, 5, 12, 123, 999.95, 999.5, 1234,
    -1234.5, 12345, 123456, 1234567.891, -98765432.1, 1e15 + 0.5, 1e21, 1.5e-7, 123456789012345678.0, 4.35,
    1.005, 9.995, 5e-324, 1.7976931348623157e308,
    std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity()};

const std::vector<float> FloatValues = {0.35f, 1.05f, 2.675f, -7.5f, 0.1f, 1234.5678f, 16777216.0f, 3.4e38f,
                                        1e-6f, -0.05f, 99.95f, 1e-45f, 0.3f, 2.5f};

void Print(const std::string& how, const sr::Culture& culture) {
    std::cout << how << " " << culture.Name() << "\n";
    for (const int decimals : {0, 1, 2, 3, 7}) {
        for (const double value : Values) std::cout << "  N" << decimals << " " << culture.FormatNumber(value, decimals) << "\n";
        for (const float value : FloatValues) std::cout << "  N" << decimals << "f " << culture.FormatNumber(value, decimals) << "\n";
    }
    for (const double value : Values) std::cout << "  C " << culture.FormatCurrency(value) << "\n";
}

}  // namespace

int main() {
    Print("invariant", sr::Culture::Invariant());
    for (const std::string_view language : sr::Culture::SystemLanguages()) {
        Print(std::string(language), sr::Culture::ForSystemLanguage(language));
    }
    for (const char* code : {"USD", "EUR", "JPY", "GBP", "CHF", "INR", "KWD", "BRL", "RUB", "CNY", "TWD", "KRW",
                             "SAR", "ILS", "TRY", "PLN", "SEK", "NOK", "DKK", "CZK", "HUF", "THB", "VND", "IDR",
                             "usd", "XYZ"}) {
        const auto culture = sr::Culture::UsingCurrency(code);
        if (culture) {
            Print(code, *culture);
        } else {
            std::cout << code << " none\n";
        }
    }
    return 0;
}
