#include "render/auto_limit.h"

#include "engine/kernel_engine.h"
#include "model/real.h"
#include "render/deep_start.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace zentrova {

namespace {

// The point of pixel (x, y) as the passes hand it to the kernel: each coordinate formed in
// 80-bit precision from the origin and the step and rounded to double.
double Coordinate(double origin, int k, double step) {
    return static_cast<double>(Real(origin) + Real(k) * Real(step));
}

// A double in 17 significant digits, which read back as the same double.
std::string Digits17(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

} // namespace

std::vector<deep::DeepPixel> FirstPassProbes(int width, int height) {
    std::vector<deep::DeepPixel> probes;
    if (width < 1 || height < 1)
        return probes;
    const int columns = (width - 1) / 16 + 1;
    const int rows = (height - 1) / 16 + 1;
    probes.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            probes.push_back({16 * i, 16 * j});
    return probes;
}

AutoIterationsRule StartLimitRule(StartOptions options) {
    AutoIterationsRule rule;
    rule.maximum = MaxIterLimit(options);
    return rule;
}

StartLimit ChooseStartLimit(KernelEngine& engine, const StartFields& fields,
                            const StartValues& values, StartOptions options,
                            const std::atomic<bool>* cancel, FractalKind kind,
                            const SeedTexts& seedTexts) {
    const std::vector<deep::DeepPixel> probes =
        FirstPassProbes(values.view.ImageWidth, values.view.ImageHeight);
    std::vector<double> re;
    std::vector<double> im;
    for (const deep::DeepPixel& p : probes) {
        re.push_back(Coordinate(values.geometry.OriginRe, p.x, values.geometry.StepRe));
        im.push_back(Coordinate(values.geometry.OriginIm, p.y, values.geometry.StepIm));
    }

    StartLimit result;
    const auto stopped = [&] {
        return result.cancelled || !result.error.empty() ||
               (cancel && cancel->load(std::memory_order_relaxed));
    };
    const ProbeCounter counter = [&](std::int32_t limit) {
        std::vector<std::int32_t> counts(probes.size(), limit);
        if (stopped()) {
            result.cancelled = result.error.empty();
            return counts; // every probe at the limit: the choice ends at the maximum
        }
        if (options.deepZoom && DrawsDeep(values.view, limit)) {
            deep::DeepViewParams params =
                DeepParamsOf(fields.realPart, fields.imagPart, values.view, limit, values.bailout);
            // The magnitude as typed: beyond a double's range the view's number is not it.
            params.magnitudeText = fields.magnitude;
            if (kind.julia) {
                params.julia = true;
                params.seedReText = seedTexts.re.empty() ? Digits17(kind.seedRe) : seedTexts.re;
                params.seedImText = seedTexts.im.empty() ? Digits17(kind.seedIm) : seedTexts.im;
            }
            const deep::DeepPrepared prepared = deep::DeepView::Prepare(params, cancel);
            if (!prepared.view) {
                if (prepared.error == deep::DeepViewError::Cancelled)
                    result.cancelled = true;
                else
                    result.error = DeepPrepareMessage(prepared);
                return counts;
            }
            engine.ComputeDeepCounts(*prepared.view, probes, counts, nullptr);
            return counts;
        }
        std::vector<std::int16_t> small(probes.size());
        const KernelLimits limits{static_cast<std::int16_t>(std::min(limit, kStandardMaxIter)),
                                  values.bailout};
        // The seed mirrored like every point, as the passes hand it to the kernel.
        FractalKind mirrored = kind;
        mirrored.seedIm = -mirrored.seedIm;
        engine.ComputeCounts(re, im, KernelJob{limits, mirrored}, small);
        std::copy(small.begin(), small.end(), counts.begin());
        return counts;
    };
    result.choice = ChooseIterationLimit(counter, StartLimitRule(options));
    return result;
}

} // namespace zentrova
