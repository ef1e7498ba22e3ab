#include "colors/continuous_count.h"
#include "deep/deep_view.h"
#include "engine/derivative_finish.h"
#include "engine/kernel_engine.h"
#include "engine/x87_kernel.h"
#include "model/real.h"
#include "model/view_geometry.h"
#include "render/passes.h"
#include "render/plane_lattice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace zentrova;

namespace {

// A host driven by a script: a clock that advances by `clockStep` at every reading, a record
// of refreshes and pumps, and a stop that takes effect after a given pump or refresh.
class ScriptedHost : public DrawingHost {
public:
    double now = 0.0;
    double clockStep = 0.0;
    // The fine clock: by default a second later at every reading, so that every step of a
    // Background drawing finds its yield due.
    double seconds = 0.0;
    double secondsStep = 1.0;
    int stopAfterPumps = -1;             // Stopped() turns true once this many pumps have run
    int stopAfterRefreshes = -1;         // ... or once this many refreshes have run
    const DrawingStats* stats = nullptr; // read at every pump when set

    int pumps = 0;
    int finishes = 0;
    bool stopped = false;
    std::vector<std::int16_t> refreshes;     // progress arguments, in order
    std::vector<std::uint64_t> callsAtPumps; // kernel calls made before each pump

    double Clock() override {
        const double t = now;
        now += clockStep;
        return t;
    }
    double Seconds() override {
        const double t = seconds;
        seconds += secondsStep;
        return t;
    }
    void Refresh(std::int16_t progress) override {
        refreshes.push_back(progress);
        if (static_cast<int>(refreshes.size()) == stopAfterRefreshes)
            stopped = true;
    }
    void PumpEvents() override {
        ++pumps;
        if (stats)
            callsAtPumps.push_back(stats->kernelCalls);
        if (pumps == stopAfterPumps)
            stopped = true;
    }
    bool Stopped() override { return stopped; }
    void Finish() override { ++finishes; }
};

std::vector<std::uint32_t> UniformTable(int maxIter, std::uint32_t color) {
    return std::vector<std::uint32_t>(maxIter + 1, color);
}

// Colour n for count n: every count its own colour, none of them white.
std::vector<std::uint32_t> CountTable(int maxIter) {
    std::vector<std::uint32_t> table(maxIter + 1);
    for (int n = 0; n <= maxIter; ++n)
        table[n] = static_cast<std::uint32_t>(n) * 0x010203u & 0x00FFFFFFu;
    return table;
}

DrawingSetup MakeSetup(OptimizationMode mode, int width, int height, double centerRe,
                       double centerIm, double magnitude, int maxIter,
                       std::vector<std::uint32_t> colors, double refreshInterval = 1e-05) {
    DrawingSetup setup;
    ViewParams view;
    view.AspectValue = 1.0;
    view.MagnitudeValue = magnitude;
    view.CenterRe = centerRe;
    view.CenterIm = -centerIm;
    view.ImageWidth = static_cast<std::int16_t>(width);
    view.ImageHeight = static_cast<std::int16_t>(height);
    setup.geometry = DeriveViewGeometry(view);
    setup.width = view.ImageWidth;
    setup.height = view.ImageHeight;
    setup.limits = KernelLimits{static_cast<std::int16_t>(maxIter), 4.0};
    setup.colors = std::move(colors);
    setup.mode = mode;
    setup.refreshInterval = refreshInterval;
    return setup;
}

struct Drawing {
    Picture picture;
    DrawingStats stats;
    DrawingEnd end = DrawingEnd::Finished;
    CountPlane plane; // width x height with continuous counts, otherwise empty
};

// The colour and normalised count of one computed point.
struct Sample {
    std::uint32_t color;
    float mu;
    EscapeSlope slope = {};
};

// The engine of the drawings of this file, with the default thread count.
KernelEngine& TestEngine() {
    static KernelEngine engine;
    return engine;
}

Drawing Draw(const DrawingSetup& setup, ScriptedHost& host, KernelEngine& engine = TestEngine()) {
    Drawing d{Picture(setup.width, setup.height), {}, {}, {}};
    if (setup.continuousCounts)
        d.plane = CountPlane(setup.width, setup.height, setup.slopes);
    host.stats = &d.stats;
    d.end = RunPasses(engine, setup, d.picture, host, 0.0, &d.stats, &d.plane);
    return d;
}

Drawing Draw(const DrawingSetup& setup, KernelEngine& engine = TestEngine()) {
    ScriptedHost host;
    return Draw(setup, host, engine);
}

// The point a pixel k columns right of column x stands for: the column's coordinate is stored
// as a double first, then the offset is added in 80-bit precision and rounded again.
double ColumnPointRe(const ViewGeometry& g, int x, int k) {
    const double column = static_cast<double>(Real(g.OriginRe) + Real(x) * Real(g.StepRe));
    return k == 0 ? column : static_cast<double>(Real(column) + Real(k) * Real(g.StepRe));
}

double RowIm(const ViewGeometry& g, int y) {
    return static_cast<double>(Real(g.OriginIm) + Real(y) * Real(g.StepIm));
}

// The Deep Zoom view of a drawing's picture around a centre given by its texts.
std::shared_ptr<const deep::DeepView> DeepViewOf(const DrawingSetup& s, const char* re,
                                                 const char* im, double magnitude, int maxIter) {
    deep::DeepViewParams params;
    params.realText = re;
    params.imagText = im;
    params.magnitude = magnitude;
    params.width = s.width;
    params.height = s.height;
    params.maxIter = maxIter;
    params.bailout = s.limits.bailout;
    const deep::DeepPrepared prepared = deep::DeepView::Prepare(params);
    EXPECT_TRUE(prepared.view);
    return prepared.view;
}

// The passes as their rules state them, every point computed at the moment it is needed: the
// drawing the batched passes must reproduce, pixel for pixel and call for call. A Deep Zoom
// drawing takes each count from its view, one pixel at a time.
Drawing DrawPointByPoint(const DrawingSetup& s) {
    Drawing d{Picture(s.width, s.height), {}, {}, {}};
    Picture& pic = d.picture;
    if (s.continuousCounts)
        d.plane = CountPlane(s.width, s.height, s.slopes);
    const ViewGeometry& g = s.geometry;
    // The colour and normalised count of the point k pixels right of column x and m below row y.
    const auto sample = [&](int x, int k, int y, int m) {
        std::int32_t n = 0;
        EscapeFinish finish;
        EscapeSlope slope;
        if (s.deep) {
            const deep::DeepPixel pixel{x + k, y + m};
            s.deep->Count({&pixel, 1}, {&n, 1}, {&finish, 1}, {&slope, s.slopes ? 1u : 0u});
        } else {
            const double rowIm = RowIm(g, y);
            const double im =
                m == 0 ? rowIm : static_cast<double>(Real(rowIm) + m * Real(g.StepIm));
            // A Julia seed with the screen's orientation, as the points have it.
            const FractalKind kind =
                s.kind.julia ? FractalKind::Julia(s.kind.seedRe, -s.kind.seedIm) : s.kind;
            n = KernelCount(ColumnPointRe(g, x, k), im, kind, s.limits, finish);
            if (s.slopes)
                slope = DerivativeFinish(ColumnPointRe(g, x, k), im, kind, n, finish,
                                         PixelSteps{g.StepRe, g.StepIm});
        }
        ++d.stats.kernelCalls;
        d.stats.iterations += static_cast<std::uint64_t>(n);
        const float mu = ContinuousCount(n, finish.extraSteps, finish.normSquared);
        return Sample{s.colors[n], mu, slope};
    };
    const int w = s.width, h = s.height;
    // A smooth Normal drawing guesses as a plain one and then gives guessed escaped pixels the
    // mean of the points computed around them; these are the pixels with their own value.
    const bool lattice =
        s.continuousCounts && s.ownEscapedCounts && s.mode == OptimizationMode::Normal;
    std::vector<std::uint8_t> computed(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const auto own = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            computed[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(x)] = 1;
    };
    const auto fill = [&](int left, int top, int right, int bottom, Sample c) {
        pic.FillBlock(left, top, right, bottom, c.color);
        d.plane.FillBlock(left, top, right, bottom, PlaneValue{c.mu, c.slope});
        own(left, top);
    };
    const auto set = [&](int x, int y, Sample c) {
        pic.SetPixel(x, y, c.color);
        d.plane.Set(x, y, PlaneValue{c.mu, c.slope});
        own(x, y);
    };
    for (int x = 0; x < w; x += 16)
        for (int y = 0; y < h; y += 16)
            fill(x, y, x + 16, y + 16, sample(x, 0, y, 0));
    // A sample as the guessing sees it: its colour and, with continuous counts, a key. The key
    // is 0 without a plane rule; with the rule of slopes 0 inside and NaN (never kept) outside;
    // with the smooth Normal rule the normalised count itself (minus infinity inside). A cell is
    // kept when the colours are equal and the keys are all equal, or all finite and less than
    // three quarters of a count apart.
    struct Seen {
        std::uint32_t color = kWhite;
        float key = std::nanf("");
    };
    const bool insideOnly = s.continuousCounts && s.ownEscapedCounts && !lattice;
    const auto keyOf = [&](float mu) {
        if (lattice)
            return IsInteriorCount(mu) || std::isfinite(mu) ? mu : std::nanf("");
        if (insideOnly)
            return IsInteriorCount(mu) ? 0.0f : std::nanf("");
        return 0.0f;
    };
    const auto seen = [&](Sample c) { return Seen{c.color, keyOf(c.mu)}; };
    const auto same = [](Seen c0, std::initializer_list<Seen> others) {
        bool all = c0.color != kWhite && !std::isnan(c0.key);
        float low = c0.key, high = c0.key;
        for (const Seen c : others) {
            all = all && c.color == c0.color && !std::isnan(c.key);
            low = std::min(low, c.key);
            high = std::max(high, c.key);
        }
        return all && (low == high || high - low < 0.75f);
    };
    const auto read = [&](int x, int y) {
        return Seen{pic.ReadPixel(x, y), s.continuousCounts && (lattice || insideOnly)
                                             ? keyOf(d.plane.Read(x, y))
                                             : 0.0f};
    };
    switch (s.mode) {
    case OptimizationMode::None:
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (x % 16 + y % 16 > 0)
                    set(x, y, sample(x, 0, y, 0));
        break;
    case OptimizationMode::Turbo:
        for (int x = 0; x < w; x += 8) {
            for (int y = 0; y < h; y += 8) {
                if (same(read(x, y), {read(x - 4, y - 4), read(x + 8, y - 4), read(x - 4, y + 8),
                                      read(x + 8, y + 8)}))
                    continue;
                fill(x, y, x + 4, y + 4, sample(x, 0, y, 0));
                fill(x + 4, y, x + 8, y + 4, sample(x, 4, y, 0));
                fill(x, y + 4, x + 4, y + 8, sample(x, 0, y, 4));
                fill(x + 4, y + 4, x + 8, y + 8, sample(x, 4, y, 4));
            }
        }
        for (int x = 0; x < w; x += 4) {
            for (int y = 0; y < h; y += 2) {
                const Seen c0 = read(x, y), c1 = read(x - 1, y - 1), c2 = read(x + 2, y - 1),
                           c3 = read(x + 4, y - 1), c4 = read(x - 1, y + 2),
                           c5 = read(x + 2, y + 2), c6 = read(x + 4, y + 2), c7 = read(x + 2, y);
                for (const int k : {0, 2}) {
                    if (k == 0 ? same(c0, {c7, c1, c2, c4, c5}) : same(c7, {c2, c3, c5, c6}))
                        continue;
                    set(x + k, y, sample(x, k, y, 0));
                    set(x + k + 1, y, sample(x, k + 1, y, 0));
                    set(x + k, y + 1, sample(x, k, y, 1));
                    set(x + k + 1, y + 1, sample(x, k + 1, y, 1));
                }
            }
        }
        break;
    case OptimizationMode::Normal: {
        struct Kept {
            int x, y;
            Sample c;
        };
        std::vector<Kept> kept;
        for (int x = 0; x < w; x += 8) {
            Seen L, D;
            for (int y = 0; y < h; y += 8) {
                const Seen c0 = read(x, y), a = L, b = D;
                L = read(x - 4, y + 4);
                const Sample dSample = sample(x, 4, y, 4);
                D = seen(dSample);
                if (same(c0, {a, b, L, D}))
                    continue;
                fill(x, y, x + 4, y + 4, sample(x, 0, y, 0));
                fill(x + 4, y, x + 8, y + 4, sample(x, 4, y, 0));
                fill(x, y + 4, x + 4, y + 8, sample(x, 0, y, 4));
                fill(x + 4, y + 4, x + 8, y + 8, dSample);
            }
        }
        for (int x = 0; x < w; x += 4) {
            Seen L, D1, D3;
            for (int y = 0; y < h; y += 2) {
                const Seen c0 = read(x, y), a = L, b = D1, e = D3;
                L = read(x - 1, y + 1);
                const Sample d1 = sample(x, 1, y, 1);
                const Sample d3 = sample(x, 3, y, 1);
                D1 = seen(d1);
                D3 = seen(d3);
                const Seen c7 = read(x + 2, y);
                if (!same(c0, {c7, a, b, L, D1})) {
                    set(x, y, sample(x, 0, y, 0));
                    set(x + 1, y, sample(x, 1, y, 0));
                    set(x, y + 1, sample(x, 0, y, 1));
                    set(x + 1, y + 1, d1);
                }
                if (!same(c7, {b, e, D1, D3})) {
                    set(x + 2, y, sample(x, 2, y, 0));
                    set(x + 3, y, sample(x, 3, y, 0));
                    set(x + 2, y + 1, sample(x, 2, y, 1));
                    set(x + 3, y + 1, d3);
                } else if (lattice) {
                    kept.push_back({x + 3, y + 1, d3});
                }
                if (lattice && same(c0, {c7, a, b, L, D1}))
                    kept.push_back({x + 1, y + 1, d1});
            }
        }
        // The kept cells' computed points take their own values once the pass is done, so the
        // guessing above read the values they were guessed with.
        for (const auto& [x, y, c] : kept) {
            d.plane.Set(x, y, PlaneValue{c.mu, c.slope});
            own(x, y);
        }
        if (lattice)
            SmoothGuessedCounts(d.plane, computed);
        break;
    }
    }
    return d;
}

const char* ModeName(OptimizationMode mode) {
    switch (mode) {
    case OptimizationMode::None:
        return "None";
    case OptimizationMode::Normal:
        return "Normal";
    case OptimizationMode::Turbo:
        return "Turbo";
    }
    return "?";
}

} // namespace

TEST(PassesText, OnlyExactNoneAndTurboLeaveNormal) {
    const struct {
        const char* text;
        OptimizationMode mode;
    } cases[] = {{"None", OptimizationMode::None},     {"Turbo", OptimizationMode::Turbo},
                 {"Normal", OptimizationMode::Normal}, {"", OptimizationMode::Normal},
                 {"none", OptimizationMode::Normal},   {"TURBO", OptimizationMode::Normal},
                 {"None ", OptimizationMode::Normal},  {"Turbo2", OptimizationMode::Normal}};
    for (const auto& c : cases)
        EXPECT_EQ(OptimizationFromText(c.text), c.mode) << '"' << c.text << '"';
}

TEST(PassesText, ProgressTotalAddsEighthsAndSixtyFourths) {
    EXPECT_EQ(ProgressTotal(20), 22);     // 20 + 2 + 0
    EXPECT_EQ(ProgressTotal(1024), 1168); // 1024 + 128 + 16
    EXPECT_EQ(ProgressTotal(2000), 2281); // 2000 + 250 + 31
}

// Every pixel of a None drawing has the colour of its own point, computed once.
TEST(NoneDrawing, EveryPixelIsItsOwnPointComputedOnce) {
    const int w = 37, h = 23, maxIter = 300;
    const DrawingSetup setup = MakeSetup(OptimizationMode::None, w, h, -0.7436, 0.1318, 60.0,
                                         maxIter, CountTable(maxIter));
    const Drawing d = Draw(setup);
    EXPECT_EQ(d.stats.kernelCalls, static_cast<std::uint64_t>(w * h));
    std::uint64_t iterations = 0;
    int distinct = 0;
    for (int y = 0; y < h; ++y) {
        const double im = RowIm(setup.geometry, y);
        for (int x = 0; x < w; ++x) {
            const std::int16_t n =
                EscapeCount(ColumnPointRe(setup.geometry, x, 0), im, setup.limits);
            iterations += static_cast<std::uint64_t>(n);
            ASSERT_EQ(d.picture.ReadPixel(x, y), setup.colors[n]) << x << ',' << y;
            distinct += x > 0 && d.picture.ReadPixel(x, y) != d.picture.ReadPixel(x - 1, y);
        }
    }
    EXPECT_EQ(d.stats.iterations, iterations);
    EXPECT_GT(distinct, w * h / 4); // a busy view, so a misplaced point shows
}

// A Julia drawing shows the Julia set of its seed as the plane has it: pixel (x, y) stands for
// re + i * (-RowIm(y)), the imaginary part up, iterated from there with the seed as given. A
// seed off the real axis tells the picture from its mirror image.
TEST(JuliaDrawing, EveryPixelIsItsPointUnderTheSeedAsGiven) {
    const int w = 41, h = 29, maxIter = 250;
    DrawingSetup setup =
        MakeSetup(OptimizationMode::None, w, h, 0.05, 0.3, 0.45, maxIter, CountTable(maxIter));
    setup.kind = FractalKind::Julia(-0.123, 0.745);
    const Drawing d = Draw(setup);
    int mirrored = 0;
    for (int y = 0; y < h; ++y) {
        const double im = -RowIm(setup.geometry, y);
        for (int x = 0; x < w; ++x) {
            const double re = ColumnPointRe(setup.geometry, x, 0);
            const std::int16_t n = JuliaCount(re, im, -0.123, 0.745, setup.limits);
            ASSERT_EQ(d.picture.ReadPixel(x, y), setup.colors[n]) << x << ',' << y;
            mirrored += n != JuliaCount(re, -im, -0.123, 0.745, setup.limits);
        }
    }
    EXPECT_GT(mirrored, w * h / 8) << "the view must tell a picture from its mirror image";
}

// Kernel calls for a picture in which every point has the same colour, counted by hand.
struct CountCase {
    OptimizationMode mode;
    int width, height;
    std::uint32_t color;
    std::uint64_t calls;
};

class UniformCounts : public testing::TestWithParam<CountCase> {};

TEST_P(UniformCounts, KernelCallsFollowTheCostRules) {
    const CountCase& c = GetParam();
    const Drawing d =
        Draw(MakeSetup(c.mode, c.width, c.height, -0.75, 0.0, 0.4, 50, UniformTable(50, c.color)));
    EXPECT_EQ(d.stats.kernelCalls, c.calls);
    for (const std::uint32_t pixel : d.picture.Pixels())
        ASSERT_EQ(pixel, c.color);
}

// Colour C everywhere, so a sample differs only when it lies outside the picture (0xFFFFFFFF)
// or is a carried colour still white at the first cell of a column.
//
// Normal 20 x 20. Pass 1: 2 x 2 blocks = 4. Pass 2: 3 x 3 cells, one call each = 9; refined
// (3 more each): column 0 (its left samples lie outside) 3, columns 1 and 2 their first cell and
// the cell at y = 16 (its left sample (x - 4, 20) lies outside) = 7 -> 21; pass 2 = 30. Pass 3:
// 5 x 10 cells, two calls each = 100; refined left pairs: column 0 all 10 and the first cell
// of the other four columns = 14; refined right pairs: the first cell of each column = 5;
// 19 x 3 = 57; pass 3 = 157. Total 4 + 30 + 157 = 191.
//
// Turbo 20 x 20. Pass 1: 4. Pass 2: only the cell at (8, 8) has all four corner samples inside;
// 8 refined x 4 = 32. Pass 3: a left pair is kept for x >= 4 and 2 <= y <= 16 (32 of 50), a
// right pair for x <= 12 and 2 <= y <= 16 (32 of 50): 36 refined x 4 = 144. Total 180.
//
// Normal 21 x 13. Pass 1: 2 x 1 = 2. Pass 2: 3 x 2 cells = 6 calls; refined: column 0 both,
// the first cell of the others = 4 -> 12; pass 2 = 18. Pass 3: 6 x 7 cells = 84 calls; left
// pairs refined: column 0 all 7, column 20 all 7 (c7 = (22, y) outside), columns 4..16 their
// first cell and y = 12 (L = (x - 1, 13) outside) = 8 -> 22; right pairs: the first cell of each
// column 6, plus the other 6 of column 20 (c7 outside) = 12; 34 x 3 = 102; pass 3 = 186.
// Total 2 + 18 + 186 = 206 (the points (x + 1, y + 1), (x + 3, y + 1) past the edges included).
//
// Turbo 21 x 13. Pass 1: 2. Pass 2: no cell has its corners inside (y + 8 < 13 needs y < 5,
// y - 4 >= 0 needs y >= 8): 6 x 4 = 24. Pass 3: left kept for x in 4..16 and y in 2..10
// (20 of 42) -> 22 refined; right kept for x in 0..16 and y in 2..10 (25), and for all 7 right
// pairs of column 20, which lie wholly outside (all samples 0xFFFFFFFF) -> 10 refined;
// 32 x 4 = 128. Total 2 + 24 + 128 = 154.
//
// White everywhere: a white top-left pixel always refines. Normal 20 x 20: 4 + 9 x 4 + 50 x 8
// = 440; Turbo the same sum, 4 + 9 x 4 + 50 x 8 = 440. None always computes W x H points.
INSTANTIATE_TEST_SUITE_P(
    ByHand, UniformCounts,
    testing::Values(CountCase{OptimizationMode::Normal, 20, 20, 0x00336699, 191},
                    CountCase{OptimizationMode::Turbo, 20, 20, 0x00336699, 180},
                    CountCase{OptimizationMode::Normal, 21, 13, 0x00000000, 206},
                    CountCase{OptimizationMode::Turbo, 21, 13, 0x00000000, 154},
                    CountCase{OptimizationMode::Normal, 20, 20, kWhite, 440},
                    CountCase{OptimizationMode::Turbo, 20, 20, kWhite, 440},
                    CountCase{OptimizationMode::None, 21, 13, 0x00336699, 273}),
    [](const testing::TestParamInfo<CountCase>& p) {
        return std::string(ModeName(p.param.mode)) + std::to_string(p.param.width) + "x" +
               std::to_string(p.param.height) + (p.param.color == kWhite ? "White" : "");
    });

// Inside the main cardioid every point reaches the limit: guessing loses nothing there.
TEST(GuessingModes, MatchNoneInsideTheSet) {
    const int maxIter = 64;
    const Drawing none = Draw(
        MakeSetup(OptimizationMode::None, 20, 20, -0.1, 0.05, 20.0, maxIter, CountTable(maxIter)));
    for (const OptimizationMode mode : {OptimizationMode::Normal, OptimizationMode::Turbo}) {
        const Drawing d =
            Draw(MakeSetup(mode, 20, 20, -0.1, 0.05, 20.0, maxIter, CountTable(maxIter)));
        EXPECT_EQ(d.picture, none.picture) << ModeName(mode);
        EXPECT_LT(d.stats.kernelCalls, none.stats.kernelCalls) << ModeName(mode);
    }
    EXPECT_EQ(none.picture.ReadPixel(7, 13), CountTable(maxIter)[maxIter]);
}

// Rows 0 and 1 of Normal and Turbo are always refined in the last pass, so each of their pixels
// (4i + k, y) shows the point formed from the stored column coordinate plus k steps, whether
// the pass computes it for a refined pair or at every cell. The view sits where a step is a
// fraction of a double's spacing and the bailout lies between two neighbouring squares, so
// forming the point directly from the origin would give other counts; row 1 lies a vanishing
// step below row 0.
TEST(GuessingModes, LastPassPointsAddOffsetsToTheStoredColumn) {
    DrawingSetup setup =
        MakeSetup(OptimizationMode::Normal, 40, 20, 0.0, 0.0, 1.0, 20, CountTable(20));
    const double ulp = 0x1p-52; // the spacing of doubles in [1, 2)
    setup.geometry = ViewGeometry{0x1p-600, 0.2 * ulp, 1.5, 0.0};
    setup.limits.bailout = 2.25 + 0x1p-51 * 4; // between (1.5 + 2 ulp)^2 and (1.5 + 3 ulp)^2
    // Pixels 4i + k, for k = 1, 2 and 3 alike, where the two ways give different counts.
    int differ[4] = {};
    for (int x = 0; x < setup.width; ++x) {
        const double direct = static_cast<double>(Real(setup.geometry.OriginRe) +
                                                  Real(x) * Real(setup.geometry.StepRe));
        differ[x % 4] +=
            EscapeCount(direct, 0.0, setup.limits) !=
            EscapeCount(ColumnPointRe(setup.geometry, x - x % 4, x % 4), 0.0, setup.limits);
    }
    for (const int k : {1, 2, 3})
        ASSERT_GT(differ[k], 0) << "the view must tell the two ways of forming point k apart " << k;
    for (const OptimizationMode mode : {OptimizationMode::Normal, OptimizationMode::Turbo}) {
        setup.mode = mode;
        const Drawing d = Draw(setup);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < setup.width; ++x) {
                const std::int16_t n = EscapeCount(ColumnPointRe(setup.geometry, x - x % 4, x % 4),
                                                   RowIm(setup.geometry, y), setup.limits);
                EXPECT_EQ(d.picture.ReadPixel(x, y), setup.colors[n])
                    << ModeName(mode) << " x " << x << " y " << y;
            }
        }
    }
}

// Background priority works cell by cell, the other priorities a column at a time: the
// kernel calls, the iterations and every pixel are the same either way.
TEST(GuessingModes, CellByCellAndColumnAtATimeDrawTheSamePicture) {
    const struct {
        double re, im, magnitude;
        int width, height, maxIter;
    } views[] = {{-0.7436, 0.1318, 60.0, 61, 47, 400},
                 {-0.75, 0.0, 0.4, 53, 37, 60},
                 {-0.1011, 0.9563, 40.0, 45, 51, 500}};
    for (const auto& v : views) {
        for (const OptimizationMode mode :
             {OptimizationMode::None, OptimizationMode::Normal, OptimizationMode::Turbo}) {
            const auto setup = [&](double interval) {
                return MakeSetup(mode, v.width, v.height, v.re, v.im, v.magnitude, v.maxIter,
                                 CountTable(v.maxIter), interval);
            };
            const Drawing column = Draw(setup(1e-05));
            const Drawing cell = Draw(setup(0.0));
            EXPECT_EQ(cell.picture, column.picture) << ModeName(mode) << ' ' << v.re;
            EXPECT_EQ(cell.stats.kernelCalls, column.stats.kernelCalls) << ModeName(mode);
            EXPECT_EQ(cell.stats.iterations, column.stats.iterations) << ModeName(mode);
        }
    }
}

// Sharing the large batches with more threads changes no count and no pixel.
TEST(GuessingModes, MoreThreadsChangeNothing) {
    KernelEngine single(1);
    KernelEngine two(2);
    KernelEngine three(3);
    for (const OptimizationMode mode :
         {OptimizationMode::None, OptimizationMode::Normal, OptimizationMode::Turbo}) {
        const DrawingSetup setup =
            MakeSetup(mode, 131, 97, -0.7436, 0.1318, 60.0, 700, CountTable(700));
        const Drawing one = Draw(setup, single);
        for (KernelEngine* engine : {&two, &three}) {
            const Drawing many = Draw(setup, *engine);
            EXPECT_EQ(many.picture, one.picture) << ModeName(mode) << engine->Threads();
            EXPECT_EQ(many.stats.kernelCalls, one.stats.kernelCalls) << ModeName(mode);
            EXPECT_EQ(many.stats.iterations, one.stats.iterations) << ModeName(mode);
        }
    }
}

// The points computed ahead of the column walk, in batches of any size (a column's own points
// alone included) and on any number of threads, give the pixels, kernel calls and iterations
// of computing every point the moment the rules need it; so do the growing runs of Background
// priority with a clock that stands still. A Deep Zoom view (around i, where kept and refined
// cells mix; a limit only Deep Zoom draws with) computes the same pixels ahead by their
// coordinates, and its view counts each of them once.
TEST(GuessingModes, ColumnsAheadDrawLikeColumnByColumn) {
    const struct {
        double re, im, magnitude;
        int width, height, maxIter;
        const char* deepRe = nullptr; // the centre's texts of a Deep Zoom view
        const char* deepIm = nullptr;
        FractalKind kind = {};
    } views[] = {{-0.7436, 0.1318, 60.0, 131, 97, 700},
                 {-0.75, 0.0, 0.4, 53, 37, 60},
                 {-0.1011, 0.9563, 40.0, 45, 211, 500},
                 {0.0, 1.0, 1e120, 53, 37, 20000, "0", "1"},
                 {0.1, 0.2, 0.5, 67, 43, 400, nullptr, nullptr, FractalKind::Julia(-0.123, 0.745)}};
    KernelEngine single(1);
    KernelEngine two(2);
    KernelEngine three(3);
    for (const auto& v : views) {
        for (const OptimizationMode mode :
             {OptimizationMode::None, OptimizationMode::Normal, OptimizationMode::Turbo}) {
            DrawingSetup setup = MakeSetup(mode, v.width, v.height, v.re, v.im, v.magnitude,
                                           std::min(v.maxIter, 16000), CountTable(v.maxIter));
            if (v.deepRe)
                setup.deep = DeepViewOf(setup, v.deepRe, v.deepIm, v.magnitude, v.maxIter);
            setup.kind = v.kind;
            const Drawing plain = DrawPointByPoint(setup);
            // 1e-9 s keeps every batch at its least size, so batches end inside every pass.
            for (const double ahead : {0.0, 1e-9, 0.008}) {
                for (const double interval : {1e-05, 0.0}) {
                    for (KernelEngine* engine : {&single, &two, &three}) {
                        setup.aheadSeconds = ahead;
                        setup.refreshInterval = interval;
                        ScriptedHost host;
                        host.secondsStep = 0.0;
                        const Drawing d = Draw(setup, host, *engine);
                        const std::string what =
                            std::string(ModeName(mode)) + ' ' + std::to_string(v.width) + ' ' +
                            std::to_string(ahead) + ' ' + std::to_string(interval) + ' ' +
                            std::to_string(engine->Threads());
                        EXPECT_EQ(d.picture, plain.picture) << what;
                        EXPECT_EQ(d.stats.kernelCalls, plain.stats.kernelCalls) << what;
                        EXPECT_EQ(d.stats.iterations, plain.stats.iterations) << what;
                        EXPECT_EQ(d.stats.deep.pixels, setup.deep ? plain.stats.kernelCalls : 0)
                            << what;
                    }
                }
            }
        }
    }
}

// With continuous counts the passes paint a count plane beside the picture: every pixel gets the
// normalised count of the point its colour came from, a guessed pixel that of the cell it was
// filled from, just as the rules paint colours, and a cell is kept only where its samples lie
// inside the set too. The picture, the calls and the iterations are those of the point-by-point
// drawing with that rule; with None they are those of the same drawing without the plane, and
// with guessing the plane's drawing computes at least as much. Without the rule
// (ownEscapedCounts off) the drawing is the plain one. On the x87 paths the plane is the
// plain kernel's bit for bit; on the vector paths within their tolerance (kernel_paths_test).
TEST(GuessingModes, ContinuousCountsPaintAPlaneLikeThePicture) {
    const struct {
        double re, im, magnitude;
        int width, height, maxIter;
        FractalKind kind = {};
        const char* deepRe = nullptr;
        const char* deepIm = nullptr;
    } views[] = {{-0.7436, 0.1318, 60.0, 131, 97, 700},
                 {-0.75, 0.0, 0.4, 53, 37, 60},
                 {0.1, 0.2, 0.5, 67, 43, 400, FractalKind::Julia(-0.123, 0.745)},
                 {0.0, 1.0, 1e120, 53, 37, 20000, {}, "0", "1"}};
    KernelEngine x87(2, KernelPath::X87Periodic);
    KernelEngine fastest(2);
    for (const auto& v : views) {
        for (const OptimizationMode mode :
             {OptimizationMode::None, OptimizationMode::Normal, OptimizationMode::Turbo}) {
            DrawingSetup setup = MakeSetup(mode, v.width, v.height, v.re, v.im, v.magnitude,
                                           std::min(v.maxIter, 16000), CountTable(v.maxIter));
            setup.kind = v.kind;
            if (v.deepRe)
                setup.deep = DeepViewOf(setup, v.deepRe, v.deepIm, v.magnitude, v.maxIter);
            const Drawing plain = Draw(setup);
            setup.continuousCounts = true;
            const Drawing reference = DrawPointByPoint(setup);
            if (mode == OptimizationMode::None) {
                EXPECT_EQ(reference.picture, plain.picture);
                EXPECT_EQ(reference.stats.kernelCalls, plain.stats.kernelCalls);
            } else {
                EXPECT_GE(reference.stats.kernelCalls, plain.stats.kernelCalls);
            }
            // The plane without that rule: the drawing is the plain one.
            setup.ownEscapedCounts = false;
            const Drawing guessedCounts = Draw(setup);
            EXPECT_EQ(guessedCounts.picture, plain.picture) << ModeName(mode);
            EXPECT_EQ(guessedCounts.stats.kernelCalls, plain.stats.kernelCalls) << ModeName(mode);
            EXPECT_EQ(guessedCounts.stats.iterations, plain.stats.iterations) << ModeName(mode);
            // Its plane holds the whole count each pixel's colour came from.
            const std::vector<std::uint32_t>& table = setup.colors;
            int unlike = 0;
            for (int y = 0; y < v.height; ++y) {
                for (int x = 0; x < v.width; ++x) {
                    const float n = guessedCounts.plane.Read(x, y);
                    const std::size_t at =
                        IsInteriorCount(n) ? table.size() - 1 : static_cast<std::size_t>(n);
                    unlike += !(n == std::floor(n) || IsInteriorCount(n)) || at >= table.size() ||
                              table[at] != plain.picture.ReadPixel(x, y);
                }
            }
            EXPECT_EQ(unlike, 0) << ModeName(mode);
            setup.ownEscapedCounts = true;
            for (KernelEngine* engine : {&x87, &fastest}) {
                const std::string what = std::string(ModeName(mode)) + ' ' +
                                         std::to_string(v.width) + ' ' +
                                         KernelPathOf(engine->Path()).name;
                const Drawing d = Draw(setup, *engine);
                EXPECT_EQ(d.picture, reference.picture) << what;
                EXPECT_EQ(d.stats.kernelCalls, reference.stats.kernelCalls) << what;
                EXPECT_EQ(d.stats.iterations, reference.stats.iterations) << what;
                const std::vector<float>& got = d.plane.Values();
                const std::vector<float>& want = reference.plane.Values();
                ASSERT_EQ(got.size(), want.size());
                int wrong = 0, interior = 0;
                for (std::size_t i = 0; i < want.size(); ++i) {
                    const bool exact = engine == &x87 || setup.deep;
                    const bool same = IsInteriorCount(want[i]) ? IsInteriorCount(got[i])
                                      : exact                  ? got[i] == want[i]
                                                               : std::fabs(got[i] - want[i]) <=
                                                    0x1p-6f + 0x1p-22f * std::fabs(want[i]);
                    wrong += !same;
                    interior += IsInteriorCount(want[i]);
                }
                EXPECT_EQ(wrong, 0) << what;
                EXPECT_LT(interior, static_cast<int>(want.size())) << what;
            }
        }
    }
}

// With slopes every pixel, the guessed ones too, carries the distance and normal of the point its
// count came from, as the passes' rules state them (in Normal a guessed escaped pixel the mean of
// its computed neighbours), and the picture and the calls are those of the drawing without
// slopes.
TEST(GuessingModes, SlopesFollowThePointTheirCountCameFrom) {
    const struct {
        double re, im, magnitude;
        int width, height, maxIter;
        FractalKind kind = {};
        const char* deepRe = nullptr;
        const char* deepIm = nullptr;
    } views[] = {{-0.7436, 0.1318, 60.0, 91, 67, 700},
                 {0.1, 0.2, 0.5, 67, 43, 400, FractalKind::Julia(-0.123, 0.745)},
                 {0.0, 1.0, 1e60, 45, 31, 8000, {}, "0", "1"}};
    KernelEngine x87(2, KernelPath::X87Periodic);
    KernelEngine fastest(2);
    for (const auto& v : views) {
        for (const OptimizationMode mode :
             {OptimizationMode::None, OptimizationMode::Normal, OptimizationMode::Turbo}) {
            DrawingSetup setup = MakeSetup(mode, v.width, v.height, v.re, v.im, v.magnitude,
                                           v.maxIter, CountTable(v.maxIter));
            setup.kind = v.kind;
            if (v.deepRe)
                setup.deep = DeepViewOf(setup, v.deepRe, v.deepIm, v.magnitude, v.maxIter);
            setup.continuousCounts = true;
            const Drawing plain = Draw(setup);
            setup.slopes = true;
            const Drawing reference = DrawPointByPoint(setup);
            for (KernelEngine* engine : {&x87, &fastest}) {
                const std::string what = std::string(ModeName(mode)) + ' ' +
                                         std::to_string(v.width) + ' ' +
                                         KernelPathOf(engine->Path()).name;
                const Drawing d = Draw(setup, *engine);
                EXPECT_EQ(d.picture, plain.picture) << what;
                EXPECT_EQ(d.stats.kernelCalls, plain.stats.kernelCalls) << what;
                const std::vector<float>& want = reference.plane.Distances();
                const std::vector<float>& got = d.plane.Distances();
                ASSERT_EQ(got.size(), want.size());
                // The fastest path's finishes may end a step apart from the x87 kernel's.
                const bool exact = engine == &x87 || setup.deep;
                int wrong = 0, known = 0;
                for (std::size_t i = 0; i < want.size(); ++i) {
                    const float gotAngle = d.plane.Angles()[i];
                    const float wantAngle = reference.plane.Angles()[i];
                    const bool same =
                        std::isnan(want[i]) ? std::isnan(got[i])
                        : exact
                            ? got[i] == want[i] && gotAngle == wantAngle
                            : std::fabs(got[i] - want[i]) <= 1e-3f * want[i] &&
                                  std::fabs(std::remainder(gotAngle - wantAngle, 6.2832f)) <= 1e-3f;
                    wrong += !same;
                    known += !std::isnan(want[i]);
                }
                EXPECT_EQ(wrong, 0) << what;
                EXPECT_GT(known, 0) << what;
            }
        }
    }
}

// Smooth colours show no guessed blocks: where a colour table gives many counts one colour,
// plain guessing keeps whole cells of one colour outside the set, but with continuous counts
// every pixel the guessing drawing shows outside the set carries the count of its own point, as
// the None drawing has it, or in Normal the mean of its computed neighbours (the same point up to
// the last bit of its coordinates, see docs/passes.md, which moves a count near the set's edge by a
// few thousandths). Inside the set the guessing still saves most of the work. The count planes of
// drawings without the plane's rule, each pixel a guessed cell's, fail this at once.
// A smooth Normal drawing decides its cells from the values the pixels were guessed with, however
// its columns are planned ahead: batches of every size give one picture and one plane, the
// point-by-point drawing's.
TEST(GuessingModes, SmoothGuessingDoesNotDependOnHowColumnsArePlanned) {
    DrawingSetup setup =
        MakeSetup(OptimizationMode::Normal, 131, 97, -0.7436, 0.1318, 60.0, 700, CountTable(700));
    setup.continuousCounts = true;
    const Drawing want = DrawPointByPoint(setup);
    KernelEngine x87(1, KernelPath::X87Periodic);
    for (const double ahead : {0.0, 1e-9, 0.008}) {
        setup.aheadSeconds = ahead;
        ScriptedHost host;
        host.secondsStep = 0.0;
        const Drawing d = Draw(setup, host, x87);
        EXPECT_EQ(d.picture, want.picture) << ahead;
        EXPECT_EQ(d.plane.Values(), want.plane.Values()) << ahead;
        EXPECT_EQ(d.stats.kernelCalls, want.stats.kernelCalls) << ahead;
    }
}

TEST(GuessingModes, ContinuousCountsLeaveNoGuessedBlocksOutsideTheSet) {
    // Off the real axis, where a last bit of the imaginary part decides much.
    const struct {
        double re, im, magnitude;
        int width, height, maxIter, countsPerColour;
        bool muchInside; // the guessing saves calls over None
    } views[] = {{-0.75, 0.013, 0.4, 96, 72, 300, 64, true},
                 {-0.7453, 0.1127, 150.0, 80, 64, 500, 500, false},
                 {-0.7436, 0.1318, 60.0, 64, 48, 700, 8, true}};
    for (const auto& v : views) {
        std::vector<std::uint32_t> table(v.maxIter + 1);
        for (int n = 0; n <= v.maxIter; ++n)
            table[n] = static_cast<std::uint32_t>(n / v.countsPerColour) * 0x203040u & 0xFFFFFFu;
        DrawingSetup setup = MakeSetup(OptimizationMode::None, v.width, v.height, v.re, v.im,
                                       v.magnitude, v.maxIter, table);
        setup.continuousCounts = true;
        const Drawing none = Draw(setup);
        for (const OptimizationMode mode : {OptimizationMode::Normal, OptimizationMode::Turbo}) {
            setup.mode = mode;
            const Drawing guessed = Draw(setup);
            const std::string what = std::string(ModeName(mode)) + ' ' + std::to_string(v.width);
            int escaped = 0, far = 0, farther = 0;
            for (int y = 0; y < v.height; ++y) {
                for (int x = 0; x < v.width; ++x) {
                    const float got = guessed.plane.Read(x, y);
                    if (IsInteriorCount(got))
                        continue;
                    ++escaped;
                    const float off = std::fabs(got - none.plane.Read(x, y));
                    far += !(off <= 0.01f);
                    farther += !(off <= 0.1f);
                }
            }
            EXPECT_GT(escaped, v.width * v.height / 4) << what;
            if (mode == OptimizationMode::Normal) {
                // Guessed escaped pixels take the mean of computed ones a pixel away, within
                // three quarters of a count of each other: a few hundredths off at most.
                EXPECT_LE(far, escaped / 20) << what;
                EXPECT_EQ(farther, 0) << what;
            } else {
                EXPECT_EQ(far, 0) << what;
            }
            if (v.muchInside) {
                EXPECT_LT(guessed.stats.kernelCalls, none.stats.kernelCalls) << what;
            }
        }
    }
}

// The progress argument of every refresh when the clock always says the interval has passed.
// W = 70: W div 64 = 1, W div 8 = 8; 5 block columns, 9 columns of 8, 18 of 4, 70 of 1.
TEST(RunControl, EveryColumnEndRefreshesWithItsProgress) {
    const std::vector<std::int16_t> pass1 = {0, 0, 0, 0, 1, /* after pass 1 */ 1};
    const std::vector<std::int16_t> pass2 = {1, 1, 2, 2, 3, 3, 4, 4, 5};
    std::vector<std::int16_t> pass3, none;
    for (int x = 0; x < 70; x += 4)
        pass3.push_back(static_cast<std::int16_t>(9 + x)); // 9, 13, ..., 77
    for (int x = 0; x < 70; ++x)
        none.push_back(static_cast<std::int16_t>(9 + x)); // 9, 10, ..., 78

    for (const OptimizationMode mode :
         {OptimizationMode::None, OptimizationMode::Normal, OptimizationMode::Turbo}) {
        ScriptedHost host;
        host.now = 1.0;
        host.clockStep = 1e-04; // every reading is later than the last refresh + 1e-05
        const Drawing d = Draw(MakeSetup(mode, 70, 20, -0.75, 0.0, 0.4, 30, CountTable(30)), host);
        std::vector<std::int16_t> expected = pass1;
        if (mode == OptimizationMode::None) {
            expected.insert(expected.end(), none.begin(), none.end());
        } else {
            expected.insert(expected.end(), pass2.begin(), pass2.end());
            expected.insert(expected.end(), pass3.begin(), pass3.end());
        }
        EXPECT_EQ(host.refreshes, expected) << ModeName(mode);
        EXPECT_EQ(host.pumps, static_cast<int>(expected.size()) - 1) << ModeName(mode);
        EXPECT_EQ(host.finishes, 1);
        EXPECT_EQ(d.end, DrawingEnd::Finished);
    }
}

// Only a clock strictly later than the last refresh plus the interval refreshes; the refresh
// after the block pass comes whatever the clock says.
TEST(RunControl, TimedRefreshNeedsAStrictlyLaterClock) {
    const struct {
        double clock; // a clock standing still
        std::size_t refreshes;
    } cases[] = {{0.0, 1}, {1e-05, 1}, {1.0000001e-05, 2}};
    for (const auto& c : cases) {
        ScriptedHost host;
        host.now = c.clock;
        Draw(MakeSetup(OptimizationMode::None, 20, 20, -0.75, 0.0, 0.4, 30, CountTable(30)), host);
        EXPECT_EQ(host.refreshes.size(), c.refreshes) << c.clock;
    }
}

// With Background priority the events run within a column once 2 ms have passed since they
// last ran: before every point of the None pass and every cell of passes 2 and 3 when every
// step takes that long, only at the column ends when the steps take no time at all. The block
// pass yields only per column.
TEST(RunControl, BackgroundYieldsWhenTheTimeHasCome) {
    const struct {
        OptimizationMode mode;
        int everyStep, columnEnds;
    } cases[] = {
        // 21 x 13: 2 block columns; None 21 x 13 steps + 21 column ends.
        {OptimizationMode::None, 2 + 21 * 13 + 21, 2 + 21},
        // Passes 2 and 3: 3 x 2 cells + 3 column ends, 6 x 7 cells + 6 column ends.
        {OptimizationMode::Normal, 2 + 6 + 3 + 42 + 6, 2 + 3 + 6},
        {OptimizationMode::Turbo, 2 + 6 + 3 + 42 + 6, 2 + 3 + 6},
    };
    for (const auto& c : cases) {
        for (const double secondsStep : {1.0, 0.0}) {
            ScriptedHost host;
            host.secondsStep = secondsStep;
            const Drawing d =
                Draw(MakeSetup(c.mode, 21, 13, -0.75, 0.0, 0.4, 30, CountTable(30), 0.0), host);
            EXPECT_EQ(host.pumps, secondsStep > 0.0 ? c.everyStep : c.columnEnds)
                << ModeName(c.mode) << ' ' << secondsStep;
            if (c.mode == OptimizationMode::None && secondsStep > 0.0) {
                // After the block pass (2 calls) at most one point lies between two pumps.
                for (std::size_t n = 2; n < host.callsAtPumps.size(); ++n)
                    ASSERT_LE(host.callsAtPumps[n] - host.callsAtPumps[n - 1], 1u) << n;
            }
            EXPECT_EQ(host.callsAtPumps.back(), d.stats.kernelCalls);
            EXPECT_EQ(host.finishes, 1);
        }
    }
}

// A stop ends the passes at the next stop test, without the finish.
TEST(RunControl, StopEndsThePassesWithoutFinish) {
    const struct {
        const char* what;
        OptimizationMode mode;
        double interval;
        int stopAfterPumps, stopAfterRefreshes;
        std::uint64_t calls;
    } cases[] = {
        // 20 x 20 None: blocks 4 calls and 2 column ends; the stop comes in the pump of the
        // third None column end, so columns 0 (18 points, two block points skipped), 1 and 2
        // are complete: 4 + 18 + 20 + 20.
        {"column", OptimizationMode::None, 1e-05, 5, -1, 62},
        // Background: pumps 3..22 precede the 20 steps of column 0, 23 ends it, 24 precedes
        // (1, 0); the stop in pump 29 comes before (1, 5), so column 1 has 5 points.
        {"background none", OptimizationMode::None, 0.0, 29, -1, 4 + 18 + 5},
        // Background Normal: pumps 3, 4, 5 precede the first three cells of pass 2's column
        // 0, all refined (their left samples lie outside): two cells of 4 calls.
        {"background normal", OptimizationMode::Normal, 0.0, 5, -1, 4 + 2 * 4},
        {"background turbo", OptimizationMode::Turbo, 0.0, 5, -1, 4 + 2 * 4},
        // A stop in the refresh after the block pass: nothing further is computed.
        {"after blocks", OptimizationMode::Normal, 1e-05, -1, 1, 4},
    };
    for (const auto& c : cases) {
        ScriptedHost host;
        host.stopAfterPumps = c.stopAfterPumps;
        host.stopAfterRefreshes = c.stopAfterRefreshes;
        const Drawing d =
            Draw(MakeSetup(c.mode, 20, 20, -0.75, 0.0, 0.4, 30, CountTable(30), c.interval), host);
        EXPECT_EQ(d.end, DrawingEnd::Stopped) << c.what;
        EXPECT_EQ(d.stats.kernelCalls, c.calls) << c.what;
        EXPECT_EQ(host.finishes, 0) << c.what;
        EXPECT_EQ(host.pumps, std::max(c.stopAfterPumps, 2)) << c.what;
    }
}

// A stop at a column end leaves the finished columns drawn and the rest as the blocks left it.
TEST(RunControl, StoppedNonePictureKeepsItsCompletedColumns) {
    const DrawingSetup setup =
        MakeSetup(OptimizationMode::None, 20, 20, -0.75, 0.1, 3.0, 80, CountTable(80));
    const Drawing full = Draw(setup);
    ScriptedHost host;
    host.stopAfterPumps = 5; // two block columns, then None columns 0..2
    const Drawing part = Draw(setup, host);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const std::uint32_t block = full.picture.ReadPixel(x - x % 16, y - y % 16);
            EXPECT_EQ(part.picture.ReadPixel(x, y), x < 3 ? full.picture.ReadPixel(x, y) : block)
                << x << ',' << y;
        }
    }
}

TEST(RunPassesArguments, RejectsAShortTableOrAMismatchedPicture) {
    DrawingSetup setup =
        MakeSetup(OptimizationMode::None, 20, 20, -0.75, 0.0, 0.4, 30, CountTable(29));
    ScriptedHost host;
    Picture picture(20, 20);
    EXPECT_THROW(RunPasses(TestEngine(), setup, picture, host, 0.0), std::invalid_argument);
    setup.colors = CountTable(30);
    Picture wrong(21, 20);
    EXPECT_THROW(RunPasses(TestEngine(), setup, wrong, host, 0.0), std::invalid_argument);
    EXPECT_EQ(RunPasses(TestEngine(), setup, picture, host, 0.0), DrawingEnd::Finished);
    // Continuous counts need a plane of the picture's size; without them a plane is ignored.
    CountPlane plane(20, 20);
    CountPlane wrongPlane(20, 21);
    EXPECT_EQ(RunPasses(TestEngine(), setup, picture, host, 0.0, nullptr, &wrongPlane),
              DrawingEnd::Finished);
    EXPECT_TRUE(std::isnan(wrongPlane.Read(0, 0)));
    setup.continuousCounts = true;
    EXPECT_THROW(RunPasses(TestEngine(), setup, picture, host, 0.0), std::invalid_argument);
    EXPECT_THROW(RunPasses(TestEngine(), setup, picture, host, 0.0, nullptr, &wrongPlane),
                 std::invalid_argument);
    EXPECT_EQ(RunPasses(TestEngine(), setup, picture, host, 0.0, nullptr, &plane),
              DrawingEnd::Finished);
    EXPECT_FALSE(std::isnan(plane.Read(19, 19)));
}
