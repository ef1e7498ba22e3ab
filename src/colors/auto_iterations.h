#pragma once
// Choosing an iteration limit that fits the view ("Automatic Iterations") from probe points.
// How the choice is made is described in docs/gradients.md.

#include <cstdint>
#include <functional>
#include <vector>

namespace zentrova {

// The escape counts of the probe points at a trial limit, always in the same order: each count
// is 1..limit, and a count equal to the limit means the probe did not escape below it.
using ProbeCounter = std::function<std::vector<std::int32_t>(std::int32_t limit)>;

struct AutoIterationsRule {
    std::int32_t first = 1000;    // the first trial limit
    std::int32_t minimum = 100;   // never chosen lower
    std::int32_t maximum = 16000; // the drawing mode's most (1,000,000 for Deep Zoom)
    std::int32_t growth = 4;      // each trial limit is this many times the one before (>= 2)
    double noticeable = 0.002;    // a share of probes above this counts; at most this is ignored
    double margin = 2.0;          // the limit chosen over the largest escaping probe count
};

struct AutoIterationsChoice {
    std::int32_t limit = 0;           // the limit to draw with
    std::int32_t probes = 0;          // probe points counted
    std::int32_t lastTrial = 0;       // the last trial limit
    std::int32_t atLastTrial = 0;     // probes that reached the last trial limit
    std::int32_t largestEscape = 0;   // the escaping count the limit is chosen over (0: none)
    std::vector<std::int32_t> trials; // every trial limit, in order
    bool reachedMaximum = false;      // stopped by the maximum while probes were still cut
    bool operator==(const AutoIterationsChoice&) const = default;
};

// Raises a trial limit from `first` by `growth` while more than the noticeable share of probes
// reach it and the last raise let a noticeable share escape (or none has escaped yet), up to
// `maximum`. The limit chosen is margin x the largest escaping count (ignoring the noticeable
// share of highest counts), clamped to minimum..maximum; the maximum when the probes still
// reached it. Deterministic: the same counts give the same trials and the same choice.
AutoIterationsChoice ChooseIterationLimit(const ProbeCounter& counter,
                                          const AutoIterationsRule& rule);

} // namespace zentrova
