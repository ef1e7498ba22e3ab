// Building a 16000-entry colour table, one benchmark per scheme ("BuildColorTable/<scheme>").

#include "colors/color_table.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times one whole table build for the given scheme per iteration, always at 16000 entries.
void BuildOne(benchmark::State& state, std::string_view scheme) {
    for (auto _ : state) {
        auto table = zentrova::BuildColorTable(scheme, 16000);
        // Marking the entries' data as used, then clobbering memory, keeps the compiler from
        // dropping the build as dead work.
        benchmark::DoNotOptimize(table.entries.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 16001);
}

// Runs during static initialisation, before the benchmark main reads the registrations, so each
// scheme in kColorSchemes gets its own benchmark; the flag only exists to trigger this.
const bool kRegistered = [] {
    for (std::string_view scheme : zentrova::kColorSchemes)
        benchmark::RegisterBenchmark(("BuildColorTable/" + std::string(scheme)).c_str(), BuildOne,
                                     scheme);
    return true;
}();

} // namespace
