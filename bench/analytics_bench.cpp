// What the analytics observer costs per dispatched record: most records are
// not marked and should cost one look-up of the mark; a marked one is turned
// into its parameter texts.

#include <benchmark/benchmark.h>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "services/analytics/AnalyticsEventSerializer.h"

namespace {

void BM_SerializeUnmarkedRecord(benchmark::State& state) {
    const sr::GetCurrencyFromPack record(5, sr::PickupType::FoodPack);
    const sr::EventProcessed processed(&record);
    for (auto _ : state) {
        auto event = sr::AnalyticsEventSerializer::Serialize(processed);
        benchmark::DoNotOptimize(event);
    }
}
BENCHMARK(BM_SerializeUnmarkedRecord);

void BM_SerializeMarkedRecord(benchmark::State& state) {
    const sr::LevelFinished record(3, sr::LevelResult::Completed, 120);
    const sr::EventProcessed processed(&record);
    for (auto _ : state) {
        auto event = sr::AnalyticsEventSerializer::Serialize(processed);
        benchmark::DoNotOptimize(event);
    }
}
BENCHMARK(BM_SerializeMarkedRecord);

}  // namespace

BENCHMARK_MAIN();
