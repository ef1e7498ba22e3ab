// The memory and time a Deep Zoom view with a long iteration limit takes: prepares the view
// (reference orbit and skipping tables), counts its middle row and prints what it did. Run it
// under /usr/bin/time -v for the peak memory.
//
// usage: zentrova_deep_memory <re> <im> <magnitude text> <iterations> [width]

#include "deep/deep_view.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace zentrova::deep;

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <re> <im> <magnitude> <iterations> [width]\n", argv[0]);
        return 2;
    }
    DeepViewParams params;
    params.realText = argv[1];
    params.imagText = argv[2];
    params.magnitudeText = argv[3];
    params.maxIter = static_cast<std::int32_t>(std::atol(argv[4]));
    params.width = argc > 5 ? std::atoi(argv[5]) : 64;
    params.height = params.width * 3 / 4;

    std::atomic<std::int32_t> done{0};
    std::atomic<bool> finished{false};
    std::thread watcher([&] {
        while (!finished.load()) {
            std::this_thread::sleep_for(std::chrono::seconds(5));
            std::printf("reference: %d of %d\n", done.load(), params.maxIter);
            std::fflush(stdout);
        }
    });
    const auto start = std::chrono::steady_clock::now();
    const DeepPrepared prepared = DeepView::Prepare(params, nullptr, &done);
    finished = true;
    watcher.join();
    if (!prepared.view) {
        std::fprintf(stderr, "prepare failed (%d)\n", static_cast<int>(prepared.error));
        return 1;
    }
    const DeepViewInfo& info = prepared.view->Info();
    std::printf("reference %ld bits, last %d, escaped %d, %.2f s; tables %.2f s\n",
                info.referenceBits, info.referenceLast, info.referenceEscaped ? 1 : 0,
                info.referenceSeconds, info.tableSeconds);
    std::vector<DeepPixel> row;
    for (int x = 0; x < params.width; ++x)
        row.push_back({x, params.height / 2 - 1});
    std::vector<std::int32_t> counts(row.size());
    DeepStats stats;
    prepared.view->Count(row, counts, &stats);
    std::printf("row of %d pixels: %llu steps, %llu skipped, %.2f s in all\n", params.width,
                static_cast<unsigned long long>(stats.iterations),
                static_cast<unsigned long long>(stats.skipped),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
