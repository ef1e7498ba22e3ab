// Deep Zoom inside the drawing: the passes take their counts from a DeepView by pixel
// coordinates, and a start hands a view to Deep Zoom only where it should.

#include "deep/deep_view.h"
#include "engine/kernel_engine.h"
#include "render/deep_start.h"
#include "render/null_host.h"
#include "render/passes.h"
#include "render/start_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace zentrova;

namespace {

// Colour n for count n: every count its own colour, none of them white.
std::vector<std::uint32_t> CountTable(int maxIter) {
    std::vector<std::uint32_t> table(maxIter + 1);
    for (int n = 0; n <= maxIter; ++n)
        table[n] = static_cast<std::uint32_t>(n) * 0x010203u & 0x00FFFFFFu;
    return table;
}

StartFields Fields(const std::string& re, const std::string& im, const std::string& magnitude,
                   const std::string& iterations, const std::string& width = "32",
                   const std::string& height = "24", const std::string& mode = "None") {
    return {mode, iterations, "Standard", re, im, magnitude, width, height, "4", "Hight", "1"};
}

KernelEngine& Engine() {
    static KernelEngine engine;
    return engine;
}

struct Drawn {
    Picture picture;
    DrawingStats stats;
};

// The drawing a start makes of `fields`: standard, or with its DeepView when Deep Zoom draws it.
Drawn Draw(const StartFields& fields, StartOptions options) {
    const StartCheck check = CheckStartFields(fields, options);
    EXPECT_TRUE(check.values.has_value());
    const StartValues& v = *check.values;
    DrawingSetup setup = MakeDrawingSetup(check.fields, v, CountTable(v.maxIter));
    if (DrawsDeep(v, options)) {
        const deep::DeepPrepared prepared = deep::DeepView::Prepare(DeepParamsOf(check.fields, v));
        EXPECT_TRUE(prepared.view);
        setup.deep = prepared.view;
    }
    Drawn d{Picture(setup.width, setup.height), {}};
    NullDrawingHost host;
    EXPECT_EQ(RunPasses(Engine(), setup, d.picture, host, 0.0, &d.stats), DrawingEnd::Finished);
    return d;
}

// Deep views and a shallow one beyond the standard limit: in mode None every pixel of the
// drawing is the colour of DeepView's count for that pixel, asked for directly.
TEST(DeepDrawing, EveryPixelIsDeepViewsCountOfThatPixel) {
    const StartFields cases[] = {
        Fields("-1.065047631984963839946140722099997849738366776536841417E+0000",
               "-2.55453787321023444817234268183688913701504519574713162E-0001", "1e30", "8000"),
        Fields("0", "1", "1e120", "3000", "33", "21"),
        Fields("0.2501", "0", "300", "40000", "32", "24"), // shallow, beyond 16000
    };
    for (const StartFields& f : cases) {
        SCOPED_TRACE(f.magnitude);
        const StartOptions on{true};
        const StartCheck check = CheckStartFields(f, on);
        ASSERT_TRUE(check.values);
        ASSERT_TRUE(DrawsDeep(*check.values, on));
        const Drawn d = Draw(f, on);
        const int w = d.picture.Width(), h = d.picture.Height();
        EXPECT_EQ(d.stats.kernelCalls, std::uint64_t(w) * h);
        EXPECT_EQ(d.stats.deep.pixels, std::uint64_t(w) * h);

        const deep::DeepPrepared direct =
            deep::DeepView::Prepare(DeepParamsOf(check.fields, *check.values));
        std::vector<deep::DeepPixel> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels.push_back({x, y});
        std::vector<std::int32_t> counts(pixels.size());
        direct.view->Count(pixels, counts);
        const std::vector<std::uint32_t> table = CountTable(check.values->maxIter);
        std::set<std::int32_t> distinct(counts.begin(), counts.end());
        EXPECT_GE(distinct.size(), 10u) << "the view shows the boundary";
        int wrong = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            wrong += d.picture.ReadPixel(pixels[i].x, pixels[i].y) != table[counts[i]];
        EXPECT_EQ(wrong, 0);
    }
}

// Where DeepView and the kernel agree on every point the passes may ask for (a dyadic centre
// and steps of 2^-20, so the standard points are exact), every mode paints the same picture
// from the same calls either way: the pixel coordinates the passes hand on are their points.
TEST(DeepDrawing, GuessingModesAskForThePixelsOfTheirPoints) {
    for (const char* mode : {"None", "Normal", "Turbo"}) {
        SCOPED_TRACE(mode);
        // 48 x 32 pixels, magnitude 2^15: StepIm = 2^-20.
        const StartFields f = Fields("-0.1015625", "0.953125", "32768", "1500", "48", "32", mode);
        const StartCheck check = CheckStartFields(f);
        const StartValues& v = *check.values;
        // The precondition: both agree on every pixel of the picture and 16 around it.
        const deep::DeepPrepared prepared = deep::DeepView::Prepare(DeepParamsOf(check.fields, v));
        ASSERT_TRUE(prepared.view);
        std::vector<deep::DeepPixel> around;
        for (int y = -16; y < 48; ++y)
            for (int x = -16; x < 64; ++x)
                around.push_back({x, y});
        std::vector<std::int32_t> deepCounts(around.size());
        prepared.view->Count(around, deepCounts);
        for (std::size_t i = 0; i < around.size(); ++i) {
            const double re = v.geometry.OriginRe + around[i].x * v.geometry.StepRe;
            const double im = v.geometry.OriginIm + around[i].y * v.geometry.StepIm;
            ASSERT_EQ(deepCounts[i], EscapeCount(re, im, {1500, 4.0}))
                << around[i].x << "," << around[i].y;
        }

        const Drawn standard = Draw(f, {false});
        DrawingSetup setup = MakeDrawingSetup(check.fields, v, CountTable(v.maxIter));
        setup.deep = prepared.view;
        Drawn deep{Picture(48, 32), {}};
        NullDrawingHost host;
        RunPasses(Engine(), setup, deep.picture, host, 0.0, &deep.stats);
        EXPECT_TRUE(deep.picture == standard.picture);
        EXPECT_EQ(deep.stats.kernelCalls, standard.stats.kernelCalls);
        EXPECT_EQ(deep.stats.iterations, standard.stats.iterations);
    }
}

// Deep Zoom takes a view only when it is on and the view is too deep for doubles or its limit
// beyond 16000; everything else is the standard drawing, also with the switch on.
TEST(DeepStart, HandsOverOnlyViewsTheStandardDrawingCannotDraw) {
    struct Case {
        const char* magnitude;
        const char* iterations;
        const char* height;
        bool tooDeep;
        bool deepWhenOn;
    };
    const Case cases[] = {
        {"0.4", "100", "24", false, false},
        {"1.43e9", "100", "768", false, false}, // step 9.11e-13, just above 2^-40
        {"1.44e9", "100", "768", true, true},   // step 9.04e-13, just below
        {"1e30", "16000", "24", true, true},
        {"0.4", "16000", "24", false, false},
        {"0.4", "16001", "24", false, true}, // a limit only Deep Zoom draws with
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.magnitude) + " " + c.iterations + " " + c.height);
        const StartFields f = Fields("-0.5", "0", c.magnitude, c.iterations, "32", c.height);
        const StartCheck on = CheckStartFields(f, {true});
        ASSERT_TRUE(on.values);
        EXPECT_EQ(TooDeepForStandard(*on.values), c.tooDeep);
        EXPECT_EQ(DrawsDeep(*on.values, {true}), c.deepWhenOn);
        const StartCheck off = CheckStartFields(f, {false});
        ASSERT_TRUE(off.values);
        EXPECT_FALSE(DrawsDeep(*off.values, {false}));
    }
}

// With the switch off a view too deep for doubles is still the standard drawing, pixel for
// pixel; with it on a shallow view is too.
TEST(DeepStart, TheSwitchLeavesTheStandardDrawingWhereItDrawsNothing) {
    const StartFields deepView = Fields("0", "1", "1e30", "300", "32", "24", "Normal");
    const StartFields shallow = Fields("-0.7436", "0.1318", "60", "300", "61", "47", "Normal");
    const Drawn offDeep = Draw(deepView, {false});
    EXPECT_EQ(offDeep.stats.deep.pixels, 0u);
    // The standard picture of a view that deep has few distinct colours: blocks and stripes.
    const std::set<std::uint32_t> blocks(offDeep.picture.Pixels().begin(),
                                         offDeep.picture.Pixels().end());
    const Drawn onDeep = Draw(deepView, {true});
    const std::set<std::uint32_t> sharp(onDeep.picture.Pixels().begin(),
                                        onDeep.picture.Pixels().end());
    EXPECT_GT(sharp.size(), blocks.size());

    const Drawn off = Draw(shallow, {false});
    const Drawn on = Draw(shallow, {true});
    EXPECT_TRUE(on.picture == off.picture);
    EXPECT_EQ(on.stats.kernelCalls, off.stats.kernelCalls);
    EXPECT_EQ(on.stats.iterations, off.stats.iterations);
    EXPECT_EQ(on.stats.deep.pixels, 0u);
}

// With Deep Zoom on the Magnitude field may hold a magnitude beyond a double's range; with it
// off that text is refused as before, and texts that do not read are refused either way.
TEST(DeepStart, TakesMagnitudesBeyondDoublesOnlyWithDeepZoom) {
    struct Case {
        const char* magnitude;
        bool deepOk;
    };
    const Case cases[] = {
        {"1E+5000", true},  {"-2.5e400", true}, {"1e1000001", false},
        {"1e-5000", false}, {"1E+50x0", false}, {"1e", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magnitude);
        const StartFields f = Fields("0", "1", c.magnitude, "3000", "20", "20");
        const StartCheck off = CheckStartFields(f, {false});
        ASSERT_TRUE(off.error);
        const StartCheck on = CheckStartFields(f, {true});
        EXPECT_EQ(on.values.has_value(), c.deepOk);
        if (!c.deepOk) {
            ASSERT_TRUE(on.error);
            EXPECT_EQ(on.error->message, off.error->message);
            continue;
        }
        EXPECT_TRUE(DrawsDeep(*on.values, {true}));
        const deep::DeepViewParams params = DeepParamsOf(on.fields, *on.values);
        EXPECT_EQ(params.magnitudeText, c.magnitude);
    }
    // At such depths a centre coordinate may lie beyond the standard reader's exponents too.
    const StartFields tiny = Fields("1.5E-6000", "1", "1E+5000", "3000", "20", "20");
    EXPECT_FALSE(CheckStartFields(tiny, {false}).values);
    const StartCheck tinyOn = CheckStartFields(tiny, {true});
    ASSERT_TRUE(tinyOn.values);
    EXPECT_EQ(tinyOn.values->view.CenterRe, 0.0);
    EXPECT_TRUE(deep::DeepView::Prepare(DeepParamsOf(tinyOn.fields, *tinyOn.values)).view);

    // The drawing of such a view: the same counts as the view asked for directly.
    const StartFields f = Fields("0", "1", "1E+400", "1600", "20", "20");
    const Drawn d = Draw(f, {true});
    deep::DeepViewParams direct;
    direct.realText = "0";
    direct.imagText = "1";
    direct.magnitudeText = "1e400";
    direct.width = direct.height = 20;
    direct.maxIter = 1600;
    const deep::DeepPrepared prepared = deep::DeepView::Prepare(direct);
    ASSERT_TRUE(prepared.view);
    const std::vector<deep::DeepPixel> pixels{{0, 0}, {10, 10}, {19, 3}};
    std::vector<std::int32_t> counts(pixels.size());
    prepared.view->Count(pixels, counts);
    const std::vector<std::uint32_t> table = CountTable(1600);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(d.picture.ReadPixel(pixels[i].x, pixels[i].y), table[counts[i]]);
}

} // namespace
