#include "colors/auto_iterations.h"

#include <algorithm>
#include <cmath>

namespace zentrova {

namespace {

std::int32_t CountAtLeast(const std::vector<std::int32_t>& counts, std::int32_t limit) {
    return static_cast<std::int32_t>(
        std::count_if(counts.begin(), counts.end(), [&](std::int32_t c) { return c >= limit; }));
}

// The largest count below the limit once the `ignored` highest of them are set aside; 0 if none.
std::int32_t LargestEscape(const std::vector<std::int32_t>& counts, std::int32_t limit,
                           std::int32_t ignored) {
    std::vector<std::int32_t> escaped;
    for (std::int32_t c : counts)
        if (c < limit)
            escaped.push_back(c);
    if (escaped.empty())
        return 0;
    std::sort(escaped.begin(), escaped.end());
    const auto keep = std::max<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(escaped.size()) -
                                                      static_cast<std::ptrdiff_t>(ignored));
    return escaped[static_cast<std::size_t>(keep - 1)];
}

} // namespace

AutoIterationsChoice ChooseIterationLimit(const ProbeCounter& counter,
                                          const AutoIterationsRule& rule) {
    const std::int32_t minimum = std::max<std::int32_t>(rule.minimum, 1);
    const std::int32_t maximum = std::max(rule.maximum, minimum);
    const std::int64_t growth = std::max<std::int32_t>(rule.growth, 2);

    AutoIterationsChoice choice;
    std::int32_t limit = std::clamp(rule.first, minimum, maximum);
    std::vector<std::int32_t> counts = counter(limit);
    choice.trials.push_back(limit);
    const std::size_t n = counts.size();
    choice.probes = static_cast<std::int32_t>(n);
    const double tolerance = std::max(rule.noticeable, 0.0) * static_cast<double>(n);

    for (;;) {
        const std::int32_t atLimit = CountAtLeast(counts, limit);
        if (atLimit <= tolerance)
            break; // nothing noticeable is cut off
        if (limit >= maximum) {
            choice.reachedMaximum = true;
            break;
        }
        const bool someEscaped = static_cast<std::size_t>(atLimit) < n;
        const auto next =
            static_cast<std::int32_t>(std::min<std::int64_t>(maximum, limit * growth));
        std::vector<std::int32_t> raised = counter(next);
        choice.trials.push_back(next);
        raised.resize(n, next);
        std::int32_t released = 0;
        for (std::size_t k = 0; k < n; ++k)
            released += counts[k] >= limit && raised[k] < next;
        limit = next;
        counts = std::move(raised);
        if (someEscaped && released <= tolerance)
            break; // a raise no longer lets probes escape: those left are inside the set
    }

    choice.lastTrial = limit;
    choice.atLastTrial = CountAtLeast(counts, limit);
    choice.largestEscape =
        LargestEscape(counts, limit, static_cast<std::int32_t>(std::floor(tolerance)));
    if (choice.reachedMaximum || choice.largestEscape == 0) {
        // Nothing escaped at all (the view lies inside the set, or deeper than the mode reaches),
        // or probes were still escaping with every raise: draw with the most the mode allows.
        choice.limit = choice.largestEscape == 0 && !choice.reachedMaximum ? minimum : maximum;
    } else {
        const double wanted = std::ceil(rule.margin * static_cast<double>(choice.largestEscape));
        choice.limit = static_cast<std::int32_t>(
            std::clamp(wanted, static_cast<double>(minimum), static_cast<double>(maximum)));
    }
    return choice;
}

} // namespace zentrova
