// Finds deep views by zooming along the boundary of the set, as a user clicking near the
// boundary would: at every step a small probe picture is drawn with Deep Zoom, a pixel near
// its middle whose count lies high among the escaped ones is taken as the new centre, and the
// magnitude grows by a fixed factor. Prints the centre texts at the magnitudes asked for.
//
// usage: zentrova_deep_find <seed> <top> <magnitude exponent>... (e.g. 1 0 20 50 100; the
// magnitude is kept as a text, so exponents beyond 308 work too): the new centre is drawn from
// the `top` highest escaped counts of every probe, or from the highest tenth of them when `top`
// is 0 (the views of the tests and benchmarks: seed 1, top 0).

#include "deep/deep_text.h"
#include "deep/deep_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace zentrova::deep;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <seed> <top> <magnitude exponent>...\n", argv[0]);
        return 2;
    }
    std::mt19937 random(static_cast<unsigned>(std::atoi(argv[1])));
    std::vector<int> targets;
    const std::size_t topCount = static_cast<std::size_t>(std::max(0, std::atoi(argv[2])));
    for (int k = 3; k < argc; ++k)
        targets.push_back(std::atoi(argv[k]));
    std::sort(targets.begin(), targets.end());

    constexpr int kWidth = 64;
    constexpr int kHeight = 48;
    constexpr double kFactor = 8.0;
    DeepCentreView view{"-0.75", "0", 0.0, 1.0, kWidth, kHeight};
    // The magnitude as a text, so that the search goes on beyond a double's range.
    std::string magnitude = "0.4";
    std::int32_t maxIter = 1000;
    std::size_t next = 0;
    while (next < targets.size()) {
        DeepViewParams params;
        params.realText = view.realText;
        params.imagText = view.imagText;
        params.magnitudeText = magnitude;
        params.width = kWidth;
        params.height = kHeight;
        params.maxIter = maxIter;
        const DeepPrepared prepared = DeepView::Prepare(params);
        if (!prepared.view) {
            std::fprintf(stderr, "prepare failed\n");
            return 1;
        }
        std::vector<DeepPixel> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back({x, y});
        std::vector<std::int32_t> counts(pixels.size());
        prepared.view->Count(pixels, counts);

        // Candidates: escaped pixels in the middle half, ranked by count; one of the top few.
        std::vector<std::size_t> middle;
        std::int32_t highest = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (counts[i] < maxIter)
                highest = std::max(highest, counts[i]);
            if (counts[i] < maxIter && pixels[i].x >= kWidth / 4 && pixels[i].x < 3 * kWidth / 4 &&
                pixels[i].y >= kHeight / 4 && pixels[i].y < 3 * kHeight / 4)
                middle.push_back(i);
        }
        if (middle.empty()) {
            std::fprintf(stderr, "no escaped pixel in the middle at %s\n", magnitude.c_str());
            return 1;
        }
        std::sort(middle.begin(), middle.end(),
                  [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
        const std::size_t top = topCount == 0 ? std::max<std::size_t>(1, middle.size() / 10)
                                              : std::min(topCount, middle.size());
        const std::size_t chosen = middle[random() % top];
        // Enough iterations for what is in view, with room to spare.
        maxIter = std::clamp<std::int32_t>(4 * highest, 1000, kDeepMaxIter);

        const std::string newMagnitude = DeepScaledMagnitude(magnitude, kFactor);
        const DeepCentreTexts texts = DeepPixelCentre(view, pixels[chosen].x, pixels[chosen].y,
                                                      DeepZoomTarget{magnitude, newMagnitude});
        if (!texts.ok()) {
            std::fprintf(stderr, "no new centre at %s\n", newMagnitude.c_str());
            return 1;
        }
        view.realText = texts.realText;
        view.imagText = texts.imagText;
        magnitude = newMagnitude;
        const long exponent = std::atol(magnitude.c_str() + magnitude.find('E') + 1);
        if (exponent >= targets[next]) {
            std::printf("magnitude %s highest escaped count %d\nre \"%s\"\nim \"%s\"\n\n",
                        magnitude.c_str(), highest, view.realText.c_str(), view.imagText.c_str());
            std::fflush(stdout);
            ++next;
        }
    }
    return 0;
}
