#pragma once
// Ground truth for Deep Zoom: the escape count of a pixel iterated directly in MPFR, with no
// perturbation, no skipping and far more bits than the pixel steps need.

#include "deep/deep_view.h"

#include <cstdint>
#include <vector>

namespace zentrova::deep::testing {

// Counts of every pixel of a width x height picture of `params` (row by row), each iterated
// as z := z^2 + c in MPFR with c = centre + ((x - width/2) StepRe, (y - height/2) StepIm) in
// the drawing's orientation, escaping at the first |z|^2 > bailout, else maxIter. For a Julia
// view z_0 is that point and c the seed (its imaginary part negated like the centre's).
std::vector<std::int32_t> GroundTruthCounts(const DeepViewParams& params);
// The same for the given pixels only, each moved by `shift` pixels right and down (a tiny shift
// shows which counts rounding decides: they change when their point moves by a hair).
// With `finishes`, finishes[i] also receives the end of pixel i's orbit as the kernel defines
// it: an escaped pixel runs on in MPFR until |z|^2 > kFinishNormSquared or kMostExtraSteps
// steps, |z|^2 then rounded once to double; {} for a pixel at the limit.
std::vector<std::int32_t> GroundTruthCounts(const DeepViewParams& params,
                                            const std::vector<DeepPixel>& pixels,
                                            long double shift = 0.0L,
                                            std::vector<EscapeFinish>* finishes = nullptr);

// The pixels of `params` whose true count stays when their point moves by a millionth of a
// pixel (right and down), and the true counts of every pixel: `robust[i]` says whether pixel i
// must come out exactly.
struct RobustTruth {
    std::vector<std::int32_t> counts;
    std::vector<bool> robust;
    int RobustCount() const;
};
RobustTruth RobustGroundTruth(const DeepViewParams& params);
// How many robust pixels `counts` (row by row) gets wrong; prints the first few of them.
int WrongRobustPixels(const DeepViewParams& params, const RobustTruth& truth,
                      const std::vector<std::int32_t>& counts);

// The same picture from DeepView (prepared with params), row by row, with the stats.
std::vector<std::int32_t> DeepCounts(const DeepViewParams& params, DeepStats* stats = nullptr);

// Every pixel of the picture of `params`, row by row.
std::vector<DeepPixel> AllPixels(const DeepViewParams& params);

} // namespace zentrova::deep::testing
