// Cost of a raise on the event bus, next to the floor (a plain loop over
// std::function) and two established signal libraries, in one run.
//
// A bus raise is more than its listeners: the record is built in a shared
// block, goes through the global queue, becomes its channel's Last, and is
// followed by its EventProcessed record, which is dispatched in turn (that
// channel's SetLast included). All of that is inside the timed loop here,
// because every raise in the game pays it.
//
// Counters:
//   allocs/raise    operator new calls per iteration, counted after a warm-up
//   per_call        wall time per user listener call (whole iteration divided
//                   by the listener calls it made; fixed costs included)
//   per_dispatch    wall time per dispatched record (cascade only)
// The summary printed after the run derives the marginal cost of one more
// listener, (t(8) - t(0)) / 8, and checks the bus against its aims.

#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>
#include <sigc++/sigc++.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/events/Event.h"
#include "foundation/events/RecordDeclaration.h"
#include "foundation/events/Subscriptions.h"

// ---------------------------------------------------------------------------
// Allocation counting. Every form of global operator new goes through here.
// The benchmarks run on the main thread only, so a plain counter is enough
// and adds no atomic operation to the peers that allocate.

namespace {
std::size_t g_allocations = 0;

void* CountedAlloc(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return CountedAlignedAlloc(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return CountedAlignedAlloc(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return CountedAlignedAlloc(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return CountedAlignedAlloc(size, align);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// ---------------------------------------------------------------------------
// Benchmark-only records, shaped like the game's own.

namespace sr {

SR_RECORD(BenchTick, (int, Value))
};

// The four records of the cascade: A's listener raises B and C, B's raises D.
SR_RECORD(CascadeA, (int, Value))
};

SR_RECORD(CascadeB, (int, Value))
};

SR_RECORD(CascadeC, (int, Value))
};

SR_RECORD(CascadeD, (int, Value))
};

}  // namespace sr

namespace {

using sr::BenchTick;

constexpr int kMaxListeners = 8;
// Raises made before the counters start, so pools and lazily built state are warm.
constexpr int kWarmUp = 64;

// The same small piece of work behind every mechanism: one listener call
// reads the record and updates its own state.
struct Tally {
    std::int64_t calls = 0;
    std::int64_t sum = 0;

    void On(const BenchTick& record) {
        ++calls;
        sum += record.Value;
    }
};

// Whether every tally saw every raise; a mechanism that skipped a listener
// would look cheaper than it is.
bool AllCalled(const std::vector<Tally>& tallies, const std::int64_t raises) {
    for (const Tally& tally : tallies) {
        if (tally.calls != raises || tally.sum != raises) return false;
    }
    return true;
}

// Publishes the counters every mechanism reports.
void Report(benchmark::State& state, const std::size_t allocations, const std::size_t listeners) {
    state.counters["allocs/raise"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (listeners > 0) {
        state.counters["per_call"] = benchmark::Counter(
            static_cast<double>(listeners), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}

// Runs the timed loop around `raise`, counting allocations after a warm-up,
// then checks that every listener saw every raise.
template <class Raise>
void Measure(benchmark::State& state, std::vector<Tally>& tallies, Raise&& raise) {
    for (int i = 0; i < kWarmUp; ++i) raise();
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        raise();
    }
    const std::size_t allocations = g_allocations - before;
    const auto raises = static_cast<std::int64_t>(state.iterations()) + kWarmUp;
    if (!AllCalled(tallies, raises)) {
        state.SkipWithError("a listener missed raises");
        return;
    }
    Report(state, allocations, tallies.size());
}

// ---------------------------------------------------------------------------
// The floor: what a raise costs when it is nothing but calls.

void BM_PlainLoop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Tally> tallies(count);
    std::vector<std::function<void(const BenchTick&)>> listeners;
    for (Tally& tally : tallies) listeners.emplace_back([&tally](const BenchTick& record) { tally.On(record); });
    Measure(state, tallies, [&] {
        const BenchTick record(1);
        for (const auto& listener : listeners) listener(record);
        benchmark::ClobberMemory();
    });
}

// ---------------------------------------------------------------------------
// The bus.

void BM_BusRaise(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Tally> tallies(count);
    for (Tally& tally : tallies) BenchTick::AddListener(sr::Callback<BenchTick>::Of<&Tally::On>(&tally));
    if (BenchTick::ListenerCount() != count + 1) {
        state.SkipWithError("the channel did not start with SetLast only");
    } else {
        Measure(state, tallies, [] {
            BenchTick::Raise(1);
            benchmark::ClobberMemory();
        });
        if (BenchTick::Last() == nullptr || BenchTick::Last()->Value != 1) state.SkipWithError("Last was not kept");
    }
    // Channels outlive the benchmark run; leave this one as it was found.
    for (Tally& tally : tallies) BenchTick::RemoveListener(sr::Callback<BenchTick>::Of<&Tally::On>(&tally));
}

// One raise from outside of A: A, B, C, D and their four EventProcessed
// records, so eight dispatches per iteration.
struct Cascade {
    std::int64_t seenA = 0;
    std::int64_t seenB = 0;
    std::int64_t seenC = 0;
    std::int64_t seenD = 0;
    // Set only while the order of one cascade is being checked.
    std::vector<std::string>* order = nullptr;

    void OnA(const sr::CascadeA& record) {
        ++seenA;
        if (order) order->emplace_back(sr::CascadeA::RecordName);
        sr::CascadeB::Raise(record.Value);
        sr::CascadeC::Raise(record.Value);
    }
    void OnB(const sr::CascadeB& record) {
        ++seenB;
        if (order) order->emplace_back(sr::CascadeB::RecordName);
        sr::CascadeD::Raise(record.Value);
    }
    void OnC(const sr::CascadeC&) {
        ++seenC;
        if (order) order->emplace_back(sr::CascadeC::RecordName);
    }
    void OnD(const sr::CascadeD&) {
        ++seenD;
        if (order) order->emplace_back(sr::CascadeD::RecordName);
    }
};

std::vector<std::string>* g_processedOrder = nullptr;
void LogProcessed(const sr::EventProcessed& record) {
    if (g_processedOrder) g_processedOrder->push_back("EventProcessed(" + std::string(record.InnerEvent->TypeName()) + ")");
}

// Whether one cascade dispatches its records in the bus's documented order;
// a bus that skipped or reordered work would not be worth timing.
bool CascadeOrderHolds(Cascade& cascade) {
    std::vector<std::string> order;
    cascade.order = &order;
    g_processedOrder = &order;
    const auto log = sr::Callback<sr::EventProcessed>::Of<&LogProcessed>();
    sr::EventProcessed::AddListener(log);
    sr::CascadeA::Raise(1);
    sr::EventProcessed::RemoveListener(log);
    g_processedOrder = nullptr;
    cascade.order = nullptr;
    const std::vector<std::string> expected = {
        "CascadeA", "CascadeB", "EventProcessed(CascadeB)", "CascadeC", "EventProcessed(CascadeC)",
        "CascadeD", "EventProcessed(CascadeD)", "EventProcessed(CascadeA)"};
    return order == expected;
}

void BM_BusCascade(benchmark::State& state) {
    Cascade cascade;
    sr::AddListener<&Cascade::OnA>(&cascade);
    sr::AddListener<&Cascade::OnB>(&cascade);
    sr::AddListener<&Cascade::OnC>(&cascade);
    sr::AddListener<&Cascade::OnD>(&cascade);
    if (!CascadeOrderHolds(cascade)) {
        state.SkipWithError("the cascade was not dispatched in order");
    } else {
        for (int i = 0; i < kWarmUp; ++i) sr::CascadeA::Raise(1);
        const std::size_t before = g_allocations;
        for (auto _ : state) {
            sr::CascadeA::Raise(1);
            benchmark::ClobberMemory();
        }
        const std::size_t allocations = g_allocations - before;
        const auto raises = static_cast<std::int64_t>(state.iterations()) + kWarmUp + 1;
        if (cascade.seenA != raises || cascade.seenB != raises || cascade.seenC != raises || cascade.seenD != raises) {
            state.SkipWithError("a cascade listener missed raises");
        } else {
            state.counters["allocs/raise"] =
                benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
            state.counters["per_call"] = benchmark::Counter(
                4, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
            state.counters["per_dispatch"] = benchmark::Counter(
                8, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        }
    }
    sr::RemoveListener<&Cascade::OnA>(&cascade);
    sr::RemoveListener<&Cascade::OnB>(&cascade);
    sr::RemoveListener<&Cascade::OnC>(&cascade);
    sr::RemoveListener<&Cascade::OnD>(&cascade);
}

// ---------------------------------------------------------------------------
// What an owner pays to listen for its life: one registration and its
// removal, on a channel that already has 8 listeners (a component's Awake and
// its end). By hand, and through a Subscriptions member.

void BM_ListenerLifeByHand(benchmark::State& state) {
    std::vector<Tally> others(kMaxListeners);
    for (Tally& tally : others) BenchTick::AddListener(sr::Callback<BenchTick>::Of<&Tally::On>(&tally));
    Tally owner;
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        sr::AddListener<&Tally::On>(&owner);
        sr::RemoveListener<&Tally::On>(&owner);
        benchmark::ClobberMemory();
    }
    state.counters["allocs/life"] =
        benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
    for (Tally& tally : others) BenchTick::RemoveListener(sr::Callback<BenchTick>::Of<&Tally::On>(&tally));
}

void BM_ListenerLifeSubscriptions(benchmark::State& state) {
    std::vector<Tally> others(kMaxListeners);
    for (Tally& tally : others) BenchTick::AddListener(sr::Callback<BenchTick>::Of<&Tally::On>(&tally));
    Tally owner;
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        sr::Subscriptions subscriptions;
        subscriptions.Add<&Tally::On>(&owner);
        benchmark::ClobberMemory();
    }
    state.counters["allocs/life"] =
        benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
    for (Tally& tally : others) BenchTick::RemoveListener(sr::Callback<BenchTick>::Of<&Tally::On>(&tally));
}

// ---------------------------------------------------------------------------
// Peers, with their default (thread-safe) configuration.

void BM_Signals2(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Tally> tallies(count);
    boost::signals2::signal<void(const BenchTick&)> signal;
    for (Tally& tally : tallies) signal.connect([&tally](const BenchTick& record) { tally.On(record); });
    Measure(state, tallies, [&] {
        const BenchTick record(1);
        signal(record);
        benchmark::ClobberMemory();
    });
}

void BM_Sigc(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Tally> tallies(count);
    sigc::signal<void(const BenchTick&)> signal;
    for (Tally& tally : tallies) signal.connect(sigc::mem_fun(tally, &Tally::On));
    Measure(state, tallies, [&] {
        const BenchTick record(1);
        signal.emit(record);
        benchmark::ClobberMemory();
    });
}

// ---------------------------------------------------------------------------
// The same raises once the process has had a second thread. libstdc++ counts
// shared_ptr references with plain arithmetic while the process has a single
// thread and with locked instructions from the first thread start on; the
// game has threads (audio mixer, window system), so these figures are the
// ones it sees. They run last because the switch cannot be undone.

void MakeProcessMultithreaded() {
    static const bool started = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)started;
}

void BM_BusRaiseThreaded(benchmark::State& state) {
    MakeProcessMultithreaded();
    BM_BusRaise(state);
}

void BM_BusCascadeThreaded(benchmark::State& state) {
    MakeProcessMultithreaded();
    BM_BusCascade(state);
}

void BM_Signals2Threaded(benchmark::State& state) {
    MakeProcessMultithreaded();
    BM_Signals2(state);
}

void ListenerCounts(benchmark::internal::Benchmark* b) { b->ArgName("listeners")->Arg(0)->Arg(1)->Arg(kMaxListeners); }

BENCHMARK(BM_PlainLoop)->Apply(ListenerCounts);
BENCHMARK(BM_BusRaise)->Apply(ListenerCounts);
BENCHMARK(BM_BusCascade);
BENCHMARK(BM_ListenerLifeByHand);
BENCHMARK(BM_ListenerLifeSubscriptions);
BENCHMARK(BM_Signals2)->Apply(ListenerCounts);
BENCHMARK(BM_Sigc)->Apply(ListenerCounts);
BENCHMARK(BM_BusRaiseThreaded)->Apply(ListenerCounts);
BENCHMARK(BM_BusCascadeThreaded);
BENCHMARK(BM_Signals2Threaded)->Apply(ListenerCounts);

// ---------------------------------------------------------------------------
// The console output, followed by a summary that puts the bus against its aims.

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : benchmark::ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            Figure& figure = figures_[name];
            // With repetitions, the median stands for the family member and
            // the standard deviation says how far a difference can be trusted.
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name == "stddev") {
                figure.sd = ToNanoseconds(run.GetAdjustedRealTime(), run.time_unit);
                continue;
            }
            const bool median = aggregate && run.aggregate_name == "median";
            if (aggregate && !median) continue;
            if (figure.fromMedian && !median) continue;
            figure.fromMedian = median;
            figure.ns = ToNanoseconds(run.GetAdjustedRealTime(), run.time_unit);
            const auto found = run.counters.find("allocs/raise");
            figure.allocs = found == run.counters.end() ? kAbsent : found->second.value;
            figure.present = true;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\nSummary (wall time per raise in ns; marginal = (t8 - t0) / 8 per extra listener,\n"
               "+- one standard deviation when run with repetitions)\n";
        Line(out, "mechanism", "0", "1", "8", "marginal", "t8 / 8", "allocs@8");
        const char* const names[] = {"BM_PlainLoop", "BM_BusRaise", "BM_Signals2", "BM_Sigc", "BM_BusRaiseThreaded",
                                     "BM_Signals2Threaded"};
        for (const char* name : names) {
            const Figure& f0 = At(name, 0);
            const Figure& f1 = At(name, 1);
            const Figure& f8 = At(name, kMaxListeners);
            if (!f0.present && !f1.present && !f8.present) continue;
            Line(out, name, Num(f0), Num(f1), Num(f8), WithSpread(Marginal(f0, f8), MarginalSpread(f0, f8)),
                 Fixed(f8.present ? f8.ns / kMaxListeners : kAbsent),
                 f8.present ? Fixed(f8.allocs) : "-");
        }
        for (const char* name : {"BM_BusCascade", "BM_BusCascadeThreaded"}) {
            const Figure& cascade = figures_[name];
            if (!cascade.present) continue;
            out << name << ": " << Fixed(cascade.ns) << " ns per outer raise, " << Fixed(cascade.ns / 8)
                << " ns per dispatch, " << Fixed(cascade.allocs) << " allocs per raise\n";
        }
        out << "\nAims\n";
        ListenerAim(out, "BM_BusRaise");
        ListenerAim(out, "BM_BusRaiseThreaded");
        PeerAim(out, "BM_BusRaise", "BM_Signals2");
        PeerAim(out, "BM_BusRaiseThreaded", "BM_Signals2Threaded");
        AllocationAim(out);
    }

private:
    // Marks a figure that was not measured (filtered out or failed).
    static constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();

    struct Figure {
        bool present = false;
        bool fromMedian = false;
        double ns = 0;
        double sd = kAbsent;
        double allocs = kAbsent;
    };

    static double ToNanoseconds(const double value, const benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond: return value * 1e9;
            case benchmark::kMillisecond: return value * 1e6;
            case benchmark::kMicrosecond: return value * 1e3;
            default: return value;
        }
    }

    const Figure& At(const std::string& name, const int listeners) {
        return figures_[name + "/listeners:" + std::to_string(listeners)];
    }

    static double Marginal(const Figure& f0, const Figure& f8) {
        return f0.present && f8.present ? (f8.ns - f0.ns) / kMaxListeners : kAbsent;
    }

    static std::string Fixed(const double value) {
        if (std::isnan(value)) return "-";
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        return buffer;
    }
    // The standard deviation of the marginal cost, from those of its two terms.
    static double MarginalSpread(const Figure& f0, const Figure& f8) {
        return std::sqrt(f0.sd * f0.sd + f8.sd * f8.sd) / kMaxListeners;
    }
    static std::string WithSpread(const double value, const double spread) {
        if (std::isnan(spread)) return Fixed(value);
        return Fixed(value) + "+-" + Fixed(spread);
    }
    static std::string Num(const Figure& figure) { return figure.present ? Fixed(figure.ns) : "-"; }

    static void Line(std::ostream& out, const std::string& a, const std::string& b, const std::string& c,
                     const std::string& d, const std::string& e, const std::string& f, const std::string& g) {
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, "%-20s %9s %9s %9s %13s %9s %9s\n", a.c_str(), b.c_str(), c.c_str(),
                      d.c_str(), e.c_str(), f.c_str(), g.c_str());
        out << buffer;
    }

    // One listener call on the bus against one on the plain loop, both as the
    // marginal cost of a listener and as a whole raise spread over 8 listeners.
    void ListenerAim(std::ostream& out, const std::string& bus) {
        const Figure& loop0 = At("BM_PlainLoop", 0);
        const Figure& loop8 = At("BM_PlainLoop", kMaxListeners);
        const Figure& bus0 = At(bus, 0);
        const Figure& bus8 = At(bus, kMaxListeners);
        if (!loop0.present || !loop8.present || !bus0.present || !bus8.present) return;
        const double marginalRatio = Marginal(bus0, bus8) / Marginal(loop0, loop8);
        const double wholeRatio = bus8.ns / loop8.ns;
        out << "  " << bus << ": per listener call within 1.5x of the plain loop\n"
            << "    marginal call    " << Fixed(marginalRatio) << "x  " << Verdict(marginalRatio <= 1.5) << "  (bus "
            << WithSpread(Marginal(bus0, bus8), MarginalSpread(bus0, bus8)) << " ns, loop "
            << WithSpread(Marginal(loop0, loop8), MarginalSpread(loop0, loop8)) << " ns)\n"
            << "    whole raise / 8  " << Fixed(wholeRatio) << "x  " << Verdict(wholeRatio <= 1.5) << "\n";
    }

    void PeerAim(std::ostream& out, const std::string& bus, const std::string& peer) {
        bool header = false;
        for (const int n : {0, 1, kMaxListeners}) {
            const Figure& ours = At(bus, n);
            const Figure& theirs = At(peer, n);
            if (!ours.present || !theirs.present) continue;
            if (!header) out << "  " << bus << ": at least 2x faster than " << peer << "\n";
            header = true;
            const double speedup = theirs.ns / ours.ns;
            out << "    " << n << " listener(s)    " << Fixed(speedup) << "x  " << Verdict(speedup >= 2.0) << "\n";
        }
    }

    void AllocationAim(std::ostream& out) {
        bool measured = false;
        bool none = true;
        for (const auto& [name, figure] : figures_) {
            if (name.rfind("BM_Bus", 0) != 0 || !figure.present) continue;
            measured = true;
            none = none && figure.allocs == 0.0;
        }
        if (measured) out << "  bus: no allocation per raise once warm  " << Verdict(none) << "\n";
    }

    static const char* Verdict(const bool met) { return met ? "met" : "MISSED"; }

    std::map<std::string, Figure> figures_;
};

// Whether the caller asked for an output format other than the console's,
// in which case the library's own reporter is used and no summary is printed.
bool OtherFormatRequested(const int argc, char** argv) {
    constexpr std::string_view flag = "--benchmark_format=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, flag.size()) == flag && arg.substr(flag.size()) != "console") return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool otherFormat = OtherFormatRequested(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (otherFormat) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
    return 0;
}
