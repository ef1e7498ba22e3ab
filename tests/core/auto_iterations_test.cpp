// Automatic Iterations: the limit chosen from probe counts, on scripted counts and on views
// computed with the plain kernel.

#include "colors/auto_iterations.h"
#include "engine/x87_kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace zentrova;

constexpr std::int64_t kNever = -1;

// Probes whose true escape counts are known (kNever: inside the set); a trial limit cuts them.
// Records every limit asked for.
struct ScriptedProbes {
    std::vector<std::int64_t> counts;
    std::vector<std::int32_t> asked;

    ProbeCounter Counter() {
        return [this](std::int32_t limit) {
            asked.push_back(limit);
            std::vector<std::int32_t> out;
            for (std::int64_t c : counts)
                out.push_back(c == kNever || c >= limit ? limit : static_cast<std::int32_t>(c));
            return out;
        };
    }
};

// n probes with counts spread evenly from `low` to `high`, then `interior` that never escape.
std::vector<std::int64_t> Spread(int n, std::int64_t low, std::int64_t high, int interior = 0) {
    std::vector<std::int64_t> counts;
    for (int k = 0; k < n; ++k)
        counts.push_back(low + (high - low) * k / std::max(n - 1, 1));
    counts.insert(counts.end(), static_cast<std::size_t>(interior), kNever);
    return counts;
}

struct Case {
    std::string name;
    std::vector<std::int64_t> counts;
    std::int32_t maximum;
    std::vector<std::int32_t> trials;
    std::int32_t limit;
    bool reachedMaximum;
};

TEST(AutoIterationsTest, ScriptedViews) {
    std::vector<std::int64_t> stragglers = Spread(998, 10, 500);
    stragglers.insert(stragglers.end(), {3000, 3001});
    const Case cases[] = {
        // Shallow, a fifth inside: a raise to 4000 frees nobody; 2 x the 3rd highest count (299).
        {"shallow", Spread(800, 10, 300, 200), 16000, {1000, 4000}, 598, false},
        // Everything escapes early: the minimum.
        {"early", Spread(1000, 1, 40), 16000, {1000}, 100, false},
        // Two probes (no more than 0.2 %) beyond the limit do not count; 2 x the 3rd highest (499).
        {"stragglers", stragglers, 16000, {1000}, 998, false},
        // A deep view: nothing escapes below 90,000; raised until all escape, 2 x 99,979.
        {"deep",
         Spread(1000, 90000, 100000),
         1000000,
         {1000, 4000, 16000, 64000, 256000},
         199958,
         false},
        // A deep view with a minibrot: once the rest escaped, a raise that frees nobody stops.
        {"deep minibrot",
         Spread(600, 90000, 100000, 400),
         1000000,
         {1000, 4000, 16000, 64000, 256000, 1000000},
         199932,
         false},
        // Inside the set only: up to the maximum, which is drawn with.
        {"interior", Spread(0, 0, 0, 500), 16000, {1000, 4000, 16000}, 16000, true},
        // Still cut at the mode's maximum: the maximum.
        {"too deep", Spread(1000, 100, 50000), 16000, {1000, 4000, 16000}, 16000, true},
        // No probes at all: nothing to go by, the minimum.
        {"empty", {}, 16000, {1000}, 100, false},
    };
    for (const Case& c : cases) {
        ScriptedProbes probes{c.counts, {}};
        AutoIterationsRule rule;
        rule.maximum = c.maximum;
        const AutoIterationsChoice choice = ChooseIterationLimit(probes.Counter(), rule);
        EXPECT_EQ(choice.trials, c.trials) << c.name;
        EXPECT_EQ(probes.asked, c.trials) << c.name;
        EXPECT_EQ(choice.limit, c.limit) << c.name;
        EXPECT_EQ(choice.reachedMaximum, c.reachedMaximum) << c.name;
        EXPECT_EQ(choice.probes, static_cast<std::int32_t>(c.counts.size())) << c.name;
        EXPECT_EQ(choice.lastTrial, c.trials.back()) << c.name;
        // The same counts give the same choice.
        ScriptedProbes again{c.counts, {}};
        EXPECT_EQ(ChooseIterationLimit(again.Counter(), rule), choice) << c.name;
    }
}

TEST(AutoIterationsTest, RuleValuesOutOfRangeAreBroughtIn) {
    ScriptedProbes probes{Spread(100, 5000, 6000), {}};
    AutoIterationsRule rule;
    rule.first = 50000; // above the maximum: starts at the maximum
    rule.growth = 1;    // counts as 2
    rule.minimum = 0;
    rule.maximum = 16000;
    const AutoIterationsChoice choice = ChooseIterationLimit(probes.Counter(), rule);
    EXPECT_EQ(choice.trials, std::vector<std::int32_t>{16000});
    EXPECT_EQ(choice.limit, 12000);
    rule.first = 100;
    ScriptedProbes slow{Spread(100, 5000, 6000), {}};
    EXPECT_EQ(ChooseIterationLimit(slow.Counter(), rule).trials,
              (std::vector<std::int32_t>{100, 200, 400, 800, 1600, 3200, 6400}));
}

// Probes on a grid over a view, counted with the plain kernel at each trial limit.
ProbeCounter KernelProbes(double centreRe, double centreIm, double width, int columns, int rows) {
    return [=](std::int32_t limit) {
        std::vector<std::int32_t> counts;
        const KernelLimits limits{static_cast<std::int16_t>(limit), 4.0};
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                counts.push_back(EscapeCount(centreRe + width * ((x + 0.5) / columns - 0.5),
                                             centreIm + width * ((y + 0.5) / columns - 0.5),
                                             limits));
        return counts;
    };
}

// Probes that `limit` cuts off although they escape below the mode's maximum.
int CutOff(const ProbeCounter& probes, std::int32_t limit,
           const std::vector<std::int32_t>& atMaximum) {
    const auto atLimit = probes(limit);
    int cut = 0;
    for (std::size_t k = 0; k < atLimit.size(); ++k)
        cut += atLimit[k] == limit && atMaximum[k] < 16000;
    return cut;
}

TEST(AutoIterationsTest, KernelViewsAreNotCutOff) {
    SetKernelFpuEnvironment();
    struct View {
        const char* name;
        double re, im, width;
        std::int32_t least, most; // where the limit should fall
    };
    const View views[] = {
        {"whole set", -0.75, 0.0, 3.0, 100, 2000},
        {"seahorse valley", -0.7453, 0.1127, 0.0065, 2000, 10000},
        {"deep spiral", -0.743643887037151, 0.13182590420533, 2e-10, 4000, 16000},
    };
    for (const View& v : views) {
        // The probes of a first pass over a 512 x 384 picture: one per 16-pixel block.
        const ProbeCounter probes = KernelProbes(v.re, v.im, v.width, 32, 24);
        const AutoIterationsChoice choice = ChooseIterationLimit(probes, AutoIterationsRule{});
        EXPECT_GE(choice.limit, v.least) << v.name;
        EXPECT_LE(choice.limit, v.most) << v.name;
        EXPECT_FALSE(choice.reachedMaximum) << v.name;
        // At most 0.5 % of the 768 probes would still escape with the mode's maximum.
        const auto atMaximum = probes(16000);
        EXPECT_LE(CutOff(probes, choice.limit, atMaximum), 4)
            << v.name << " limit " << choice.limit;
        // Where the view is deep, a fixed limit of 1000 cuts most of it off.
        if (v.width < 1e-6) {
            EXPECT_GT(CutOff(probes, 1000, atMaximum), 700) << v.name;
        }
    }
}

} // namespace
