// Deep Zoom at views found by zooming along the boundary (bench/deep_find_view.cpp): the time
// for the reference orbit and its tables, the time for the pixels on two threads, and the
// iterations carried out and skipped.
//
// Arguments of each benchmark: the view (index into kViews: 1e20, 1e50, 1e100, 1e250, 2e173
// beside a minibrot, 1e5000, 2.6e150, 3.7e400, 1.7e1000 and 1e10000; Julia sets at 1e30 and
// 1e100), the picture width (the height is three quarters of it), the floats, the skipping and
// the look into the tables after a failed one (every benchmark gives all five). The full
// 1024 x 768 runs take a while: filter with --benchmark_filter=BM_Deep/2/1024 for the 1e100
// view alone.

#include "deep/deep_view.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using namespace zentrova::deep;

struct BenchView {
    const char* re;
    const char* im;
    double magnitude;
    std::int32_t maxIter;
    const char* magnitudeText = ""; // when not empty, the magnitude (beyond doubles)
    const char* seedRe = nullptr;   // when given, the Julia set of this seed
    const char* seedIm = nullptr;
};

const BenchView kViews[] = {
    {"-1.0650476319849638399472233E+0000", "-2.554537873210234448167913E-0001",
     2.3611832414348227e+20, 100000},
    {"-1.065047631984963839946140722099997849738366776536841417E+0000",
     "-2.55453787321023444817234268183688913701504519574713162E-0001", 1.4965776766268447e+50,
     100000},
    {"-1.065047631984963839946140722099997849738366776536843315531519256955566581600573171514078"
     "347595621496375515E+0000",
     "-2.554537873210234448172342681836889137015045195747125592065584511838996699184544841947763"
     "93950384768308013E-0001",
     5.5993618554445108e+100, 100000},
    {"0", "1", 1e250, 100000},
    // Beside a minibrot of period 3250 whose inside runs to the limit.
    {"-1.065047631984963839946140722099997849738366776536843315531519256955566581600573171514078"
     "349062524373317784792794190753282255082568760969229916383297715887451298498124693804926301"
     "E+0000",
     "-2.554537873210234448172342681836889137015045195747125592065584511838996699184544841947763"
     "96654899589880070869311286516009878941945521505619735756887113272702420055446345077981263E-"
     "0001",
     2e173, 100000},
    // Beyond the 80-bit range, at the Misiurewicz point i.
    {"0", "1", 0.0, 100000, "1E+5000"},
    // Found by bench/deep_find_view.cpp (seed 1, top 0) at 2.6187124863169136E+0150.
    {"-1.0650476319849638399461407220999978497383667765368433155315192569555665816005731715140"
     "7834759562149637987115816505261452888735978375098413769529433255696773E+0000",
     "-2.5545378732102344481723426818368891370150451957471255920655845118389966991845448419477"
     "639395038476830908694433555617962236889877306745365828710797246361161E-0001",
     0.0, 100000, "2.6187124863169136E+0150"},
    // Found by bench/deep_find_view.cpp (seed 1, top 0) at 3.7498527642870373E+0400.
    {"-1.0650476319849638399461407220999978497383667765368433155315192569555665816005731715140"
     "7834759562149637987115816505261452888735978375098413769529433255705877260038903718933545"
     "4613299864177734806846962291418735735007727296092151043981749695908008315927947059348943"
     "5652189364142841732395185224015723974663935135935702877759097071632496925285940050642030"
     "66038451431872989809307597331125554684696911143000371352E+0000",
     "-2.5545378732102344481723426818368891370150451957471255920655845118389966991845448419477"
     "6393950384768309086944335556179622368898773067453658287107972463582758858131109458332617"
     "7899055611581825544492146245316385188542313951342406340134335003053318205205758248417809"
     "0060722716712825313552062472759485649442999957308656388373416886904270228896067223740107"
     "8795233076102625568186094494964711919938715565244829519E-0001",
     0.0, 100000, "3.7498527642870373E+0400"},
    // Found by bench/deep_find_view.cpp (seed 1, top 0) at 1.6817660396238133E+1000.
    {"-1.0650476319849638399461407220999978497383667765368433155315192569555665816005731715140"
     "7834759562149637987115816505261452888735978375098413769529433255705877260038903718933545"
     "4613299864177734806846962291418735735007727296092151043981749695908008315927947059348943"
     "5652189364142841732395185224015723974663935135935702877759097071632496925285940050642030"
     "6603845143187298980930759733112555468469691114300037273690542521836572245651139752208765"
     "2180401901824106552375316407834289055362575545637218038855072505624282772294646362490267"
     "4283342805672114063694445584984871976130073707599900754290130539603129812828713183107259"
     "2837173167949052035264440151928625888592281420800148861506535149375210454198792947376650"
     "2484553391653829217075932272148262481537157859024049162046273720423199413753755745769681"
     "1029601054422004907398443175224265195022508831702069553206020694694461407121372742977412"
     "5275249485875607365496917216197796523653058205312196168270495949036179496172897480352478"
     "257732942496360700060319950974546413441E+0000",
     "-2.5545378732102344481723426818368891370150451957471255920655845118389966991845448419477"
     "6393950384768309086944335556179622368898773067453658287107972463582758858131109458332617"
     "7899055611581825544492146245316385188542313951342406340134335003053318205205758248417809"
     "0060722716712825313552062472759485649442999957308656388373416886904270228896067223740107"
     "8795233076102625568186094494964711919938715565244835190840094685002287194785709719861329"
     "7109170231458391169354030387287356623234121965741416620226917358733803418640332135425020"
     "4080998583205342375618540518685622978269484209969523188337768543775079523280931932593968"
     "0563795052760182283677447832689618318638812692069379924790357288414766838488250909893870"
     "3053090583399606585648700370078633116347023961763491999657078211287584443648465141101474"
     "0316142858166039048874487698707481259190087110970463655504553531636996328809625156017190"
     "4861798450703107416604428354657630529437655028849599905972109733935952599707015858240596"
     "23097981602360023455088078678462103788E-0001",
     0.0, 100000, "1.6817660396238133E+1000"},
    // Beyond the 80-bit range, ten thousand decades down at the Misiurewicz point i.
    {"0", "1", 0.0, 100000, "1E+10000"},
    // Julia sets: on the basilica beside a preimage of its repelling fixed point (a quarter of
    // the pixels in the basin of its attracting cycle, at the limit), and at the Misiurewicz
    // seed i on the point i.
    {"1.065837616504988287949108215703551558601339330575628624659996",
     "0.3687950986076611107192091872493418272716254526213644268715403", 0.0, 10000, "1E+30", "-1",
     "0"},
    {"0", "1", 0.0, 10000, "1E+100", "0", "1"},
};

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One benchmark of the view and floats its first five arguments give (see BM_Deep), its pixels in
// doubles one at a time (laneWidth -1) or in vector lanes of that width (0: the widest the
// processor has).
void RunDeep(benchmark::State& state, int laneWidth) {
    const BenchView& v = kViews[state.range(0)];
    const int width = static_cast<int>(state.range(1));
    const int height = width * 3 / 4;
    DeepViewParams params;
    params.realText = v.re;
    params.imagText = v.im;
    params.magnitude = v.magnitude;
    params.magnitudeText = v.magnitudeText;
    params.width = width;
    params.height = height;
    params.maxIter = v.maxIter;
    if (v.seedRe != nullptr) {
        params.julia = true;
        params.seedReText = v.seedRe;
        params.seedImText = v.seedIm;
    }
    // Third argument: 0 80-bit floats, 1 doubles where they are safe (what a drawing uses;
    // deeper, 80-bit floats that hand a pixel to doubles while its difference is large enough),
    // 2 wide floats (handing over to 80-bit ones where a pixel's difference fits them), 3 wide
    // floats all the way. Fourth: 0 turns the skipping off, so that the cost per step
    // (cpu_ns_per_step) is the plain loop's.
    if (state.range(2) == 0)
        params.options.floats = DeepOptions::Floats::Extended;
    if (state.range(2) == 1)
        params.options.floats = DeepOptions::Floats::Double;
    if (state.range(2) >= 2)
        params.options.floats = DeepOptions::Floats::Wide;
    if (state.range(2) == 3)
        params.options.wideToExtended = false;
    if (state.range(3) == 0)
        params.options.skipping = false;
    // Fifth: the iterations between a failed look into the tables and the next.
    if (state.range(4) > 0)
        params.options.lookAgain = static_cast<std::int32_t>(state.range(4));
    params.options.lanes = laneWidth >= 0;
    params.options.laneWidth = laneWidth >= 0 ? laneWidth : 0;

    // Two threads take alternate rows, as the drawing's batches would spread over two cores.
    std::vector<std::vector<DeepPixel>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows[static_cast<std::size_t>(y)].push_back({x, y});

    DeepStats stats;
    double prepareSeconds = 0.0;
    double referenceSeconds = 0.0;
    double referenceLast = 0.0;
    double pixelSeconds = 0.0;
    double pixelCpuSeconds = 0.0; // both threads: what the pixels cost on an idle machine
    std::int64_t atLimitTotal = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const DeepPrepared prepared = DeepView::Prepare(params);
        if (!prepared.view) {
            state.SkipWithError("the view did not prepare");
            return;
        }
        prepareSeconds = Seconds(start);
        referenceSeconds = prepared.view->Info().referenceSeconds;
        referenceLast = prepared.view->Info().referenceLast;
        const auto pixelStart = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        DeepStats perThread[2];
        std::int64_t atLimit[2] = {0, 0};
        auto work = [&](int first) {
            std::vector<std::int32_t> counts(static_cast<std::size_t>(width));
            for (int y = first; y < height; y += 2) {
                prepared.view->Count(rows[static_cast<std::size_t>(y)], counts, &perThread[first]);
                for (const std::int32_t c : counts)
                    atLimit[first] += c == params.maxIter;
            }
        };
        std::thread second(work, 1);
        work(0);
        second.join();
        pixelSeconds = Seconds(pixelStart);
        pixelCpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        stats = perThread[0];
        stats.Add(perThread[1]);
        atLimitTotal = atLimit[0] + atLimit[1];
    }
    state.counters["prepare_s"] = prepareSeconds;
    state.counters["reference_s"] = referenceSeconds;
    state.counters["pixels_s"] = pixelSeconds;
    state.counters["pixels_cpu_s"] = pixelCpuSeconds;
    state.counters["reference_last"] = referenceLast;
    state.counters["iterations"] = static_cast<double>(stats.iterations);
    state.counters["skipped"] = static_cast<double>(stats.skipped);
    state.counters["rebases"] = static_cast<double>(stats.rebases);
    state.counters["at_limit"] = static_cast<double>(atLimitTotal);
    state.counters["cpu_ns_per_step"] =
        stats.iterations == 0 ? 0.0 : pixelCpuSeconds * 1e9 / static_cast<double>(stats.iterations);
}

void BM_Deep(benchmark::State& state) {
    RunDeep(state, 0);
}

// The same with a sixth argument: 0 the pixels one at a time, 8 or 4 in vector lanes of that
// width (AVX-512F or AVX2; one at a time where the processor lacks it).
void BM_DeepLanes(benchmark::State& state) {
    RunDeep(state, state.range(5) == 0 ? -1 : static_cast<int>(state.range(5)));
}

} // namespace

BENCHMARK(BM_Deep)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {256, 1024}, {0, 1}, {1}, {1}})
    ->Args({5, 64, 2, 1, 1})
    ->Args({5, 64, 3, 1, 1})
    ->Args({9, 64, 2, 1, 1})
    ->Args({9, 256, 2, 1, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// The look into the skipping tables after a failed one: 16 iterations later or at the next
// block start, on the views at 1e50, 1e100, beside the minibrot at 2e173, at 1e250, 2.6e150,
// 3.7e400 and 1.7e1000.
BENCHMARK(BM_Deep)
    ->ArgsProduct({{1, 2, 4, 3, 6, 7, 8}, {256}, {0}, {1}, {16, 1}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// The cost of one perturbation step in each kind of float, skipping off: doubles, 80-bit and
// wide floats on the view at 1e100, and wide floats at 1e5000 (BM_Deep/view/64/floats/0).
BENCHMARK(BM_Deep)
    ->Args({2, 64, 1, 0, 1})
    ->Args({2, 64, 0, 0, 1})
    ->Args({2, 64, 2, 0, 1})
    ->Args({5, 64, 2, 0, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// Views deeper than doubles reach (2.6e150, 1e250 and 1.7e1000): the 80-bit floats alone (0)
// against the drawing's floats (1), where a pixel goes on in doubles while its difference is
// large enough; with skipping and, at 2.6e150, the cost of a step without it. At 1e10000 the
// same for the 80-bit floats wide pixels move on to: alone (2) and with doubles (1). The
// pictures 1024 wide are near the pixel count of 1280 x 720.
BENCHMARK(BM_Deep)
    ->ArgsProduct({{6, 3, 8}, {256}, {0, 1}, {1}, {1}})
    ->Args({9, 256, 2, 1, 1})
    ->Args({9, 256, 1, 1, 1})
    ->ArgsProduct({{6, 8}, {1024}, {0, 1}, {1}, {1}})
    ->Args({9, 1024, 2, 1, 1})
    ->Args({9, 1024, 1, 1, 1})
    ->Args({6, 64, 0, 0, 1})
    ->Args({6, 64, 1, 0, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// Julia sets (views 10 and 11) in the drawing's floats: with skipping, and the cost of a step
// without it.
BENCHMARK(BM_Deep)
    ->Args({10, 256, 1, 1, 1})
    ->Args({11, 256, 1, 1, 1})
    ->Args({11, 64, 1, 0, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// Pixels one at a time (0) against eight or four at once in vector lanes (8, 4), at 1e50
// (doubles throughout), 2.6e150 and 1.7e1000 (80-bit floats handing large differences to
// doubles), with skipping, and the cost of a step without it at 1e50.
BENCHMARK(BM_DeepLanes)
    ->ArgsProduct({{1, 6, 8}, {1024}, {1}, {1}, {1}, {0, 8, 4}})
    ->ArgsProduct({{1}, {256}, {1}, {0}, {1}, {0, 8, 4}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

BENCHMARK_MAIN();
