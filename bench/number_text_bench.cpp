// Cost of the culture number texts: one "N1" text of the current culture
// (ToGuiString), one "N2" text and one currency text per culture, and the
// currency look-up of ToCurrencyString. The formatters are built once per
// culture and kept, and the map from currencies to cultures is read once;
// BM_CurrencyMapRebuilt reads that map afresh each time, as rebuilding it on
// every call would, to show what keeping it saves.

#include <benchmark/benchmark.h>

#include <string>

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
        auto map = sr::Culture::ReadCultureByCurrency();
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_CurrencyMapRebuilt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
