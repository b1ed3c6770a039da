// Cost of the culture number texts: one "N1" text of the current culture
// (ToGuiString), one "N2" text and one currency text per culture, and the
// currency look-up of ToCurrencyString. The formatters are built once per
// culture and kept, and the map from currencies to cultures is read once;
// BM_CurrencyMapRebuilt walks ICU's locales as rebuilding that map on every
// call would, to show what keeping it saves.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <unordered_map>

#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include "foundation/core/Culture.h"
#include "foundation/core/ExtensionMethods.h"
#include "platform/core/Device.h"

namespace {

void BM_ToGuiString(benchmark::State& state) {
    platform::Device::Mutable().systemLanguage = "German";
    float value = 1234.56f;
    for (auto _ : state) {
        std::string text = sr::ExtensionMethods::ToGuiString(value);
        benchmark::DoNotOptimize(text);
        value += 0.1f;
    }
}
BENCHMARK(BM_ToGuiString);

void BM_FormatNumberN2(benchmark::State& state) {
    static const char* languages[] = {"English", "German", "French"};
    const sr::Culture culture = sr::Culture::ForSystemLanguage(languages[state.range(0)]);
    state.SetLabel(culture.Name());
    double value = 1234.567;
    for (auto _ : state) {
        std::string text = culture.FormatNumber(value, 2);
        benchmark::DoNotOptimize(text);
        value += 1.0;
    }
}
BENCHMARK(BM_FormatNumberN2)->DenseRange(0, 2);

void BM_FormatCurrency(benchmark::State& state) {
    const sr::Culture culture = sr::Culture::ForSystemLanguage("French");
    for (auto _ : state) {
        std::string text = culture.FormatCurrency(1234.5);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatCurrency);

void BM_ToCurrencyString(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = sr::ExtensionMethods::ToCurrencyString(1234.5, "eur");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ToCurrencyString);

void BM_CurrencyMapRebuilt(benchmark::State& state) {
    for (auto _ : state) {
        std::unordered_map<std::string, std::string> map;
        const int32_t count = uloc_countAvailable();
        for (int32_t i = 0; i < count; ++i) {
            const char* id = uloc_getAvailable(i);
            UErrorCode status = U_ZERO_ERROR;
            std::array<char, ULOC_COUNTRY_CAPACITY> country{};
            uloc_getCountry(id, country.data(), static_cast<int32_t>(country.size()), &status);
            if (U_FAILURE(status) || country[0] == '\0') continue;
            std::array<UChar, 4> code{};
            const int32_t length = ucurr_forLocale(id, code.data(), 4, &status);
            if (U_FAILURE(status) || length != 3) continue;
            std::string key;
            icu::UnicodeString(code.data(), length).toUTF8String(key);
            map.try_emplace(key, id);
        }
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_CurrencyMapRebuilt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
