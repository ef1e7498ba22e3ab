// Boundary shading and relief: the derivative finish against a direct iteration, the slopes of
// a drawing (standard and Deep Zoom) against those of their points, the Deep Zoom derivative
// against the standard one and against MPFR, and the shading of the recolouring.

#include "colors/continuous_count.h"
#include "colors/recolour.h"
#include "colors/shading.h"
#include "deep/deep_depth.h"
#include "deep/deep_view.h"
#include "deep/mp_real.h"
#include "deep/mp_text.h"
#include "deep/reference_orbit.h"
#include "engine/derivative_finish.h"
#include "engine/kernel_engine.h"
#include "engine/x87_kernel.h"
#include "model/escape_slope.h"
#include "model/real.h"
#include "model/view_geometry.h"
#include "render/passes.h"
#include "render/picture.h"
#include "render/recolour_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

using namespace zentrova;

namespace {

constexpr double kPi = std::numbers::pi;

// z and z' iterated with std::complex<long double> until |z|^2 > bailout, then on until |z|^2 >
// kFinishNormSquared or kMostExtraSteps steps: the slope as the definition gives it.
EscapeSlope DirectSlope(std::complex<long double> c, bool julia, std::complex<long double> z0,
                        int maxIter, PixelSteps steps) {
    std::complex<long double> z = julia ? z0 : 0.0L;
    std::complex<long double> d = julia ? 1.0L : 0.0L;
    int k = 0;
    while (k < maxIter && std::norm(z) <= 4.0L) {
        d = 2.0L * z * d + (julia ? 0.0L : 1.0L);
        z = z * z + c;
        ++k;
    }
    if (std::norm(z) <= 4.0L)
        return {};
    for (int extra = 0; extra < kMostExtraSteps && std::norm(z) <= kFinishNormSquared; ++extra) {
        d = 2.0L * z * d + (julia ? 0.0L : 1.0L);
        z = z * z + c;
    }
    return SlopeOf(z.real(), z.imag(), d.real(), d.imag(), steps.re, steps.im);
}

double AngleGap(double a, double b) {
    const double gap = std::fabs(std::remainder(a - b, 2 * kPi));
    return gap;
}

TEST(DerivativeFinish, MatchesTheDirectIterationOfZAndItsDerivative) {
    const PixelSteps steps{1e-3L, -1e-3L};
    const struct {
        double re, im;
        bool julia;
        double seedRe, seedIm;
    } points[] = {{0.3, 0.0, false, 0, 0},          {-2.05, 0.0, false, 0, 0},
                  {-1.9999, 0.0001, false, 0, 0},   {0.45, 0.1, false, 0, 0},
                  {-0.7436, 0.1318, false, 0, 0},   {0.5, 0.5, true, -0.8, 0.156},
                  {-1.2, -0.1, true, -0.123, 0.745}};
    const KernelLimits limits{2000, 4.0};
    for (const auto& p : points) {
        const FractalKind kind =
            p.julia ? FractalKind::Julia(p.seedRe, p.seedIm) : FractalKind::Mandelbrot();
        EscapeFinish finish;
        const std::int16_t count = KernelCount(p.re, p.im, kind, limits, finish);
        ASSERT_LT(count, limits.maxIter) << p.re;
        const EscapeSlope got = DerivativeFinish(p.re, p.im, kind, count, finish, steps);
        const std::complex<long double> point(p.re, p.im);
        const EscapeSlope want =
            p.julia ? DirectSlope({p.seedRe, p.seedIm}, true, point, limits.maxIter, steps)
                    : DirectSlope(point, false, 0.0L, limits.maxIter, steps);
        ASSERT_TRUE(got.Known() && want.Known()) << p.re;
        EXPECT_NEAR(got.distance, want.distance, 1e-5 * want.distance) << p.re << ' ' << p.im;
        EXPECT_LT(AngleGap(got.angle, want.angle), 1e-5) << p.re << ' ' << p.im;
    }
}

// On the real axis beyond 1/4 and beyond -2 the set's nearest point is 1/4 and -2. By Koebe's
// quarter theorem the true distance is at least about half the estimate |z| ln|z| / |z'|; the
// estimate may fall well below it next to a cusp (0.26), but not by a factor of fifty. The
// normal points away from the set: right at 0.3, left at -2.05, and far above the set nearly
// straight up the plane. Rows grow with the kernel's imaginary part here (step im > 0), so a
// point above the kernel's real axis lies lower on the screen and its normal points down.
TEST(DerivativeFinish, DistanceAndNormalOfPointsWithKnownPlace) {
    const long double pixel = 1e-4L;
    const PixelSteps steps{pixel, pixel};
    const KernelLimits limits{5000, 4.0};
    const struct {
        double re, im, trueDistance, angle;
    } points[] = {{0.3, 0.0, 0.05, 0.0},
                  {0.26, 0.0, 0.01, 0.0},
                  {-2.05, 0.0, 0.05, kPi},
                  {-2.001, 0.0, 0.001, kPi},
                  {0.0, 3.0, 0.0, -kPi / 2}};
    for (const auto& p : points) {
        EscapeFinish finish;
        const std::int16_t count = KernelCount(p.re, p.im, FractalKind{}, limits, finish);
        const EscapeSlope slope = DerivativeFinish(p.re, p.im, FractalKind{}, count, finish, steps);
        ASSERT_TRUE(slope.Known()) << p.re;
        const double distance = slope.distance * static_cast<double>(pixel);
        if (p.trueDistance > 0.0) {
            EXPECT_LE(distance / 2, p.trueDistance * 1.01) << p.re;
            EXPECT_GE(distance * 50, p.trueDistance) << p.re;
        }
        EXPECT_LT(AngleGap(slope.angle, p.angle), 0.2) << p.re << ' ' << p.im;
    }
    // Rows that lower the kernel's imaginary part turn the normal over.
    EscapeFinish finish;
    const std::int16_t count = KernelCount(0.0, 3.0, FractalKind{}, limits, finish);
    const EscapeSlope up =
        DerivativeFinish(0.0, 3.0, FractalKind{}, count, finish, PixelSteps{pixel, -pixel});
    EXPECT_LT(AngleGap(up.angle, kPi / 2), 0.2);
    // A point that does not escape has no slope.
    EscapeFinish inside;
    const std::int16_t n = KernelCount(-0.1, 0.1, FractalKind{}, limits, inside);
    EXPECT_FALSE(DerivativeFinish(-0.1, 0.1, FractalKind{}, n, inside, steps).Known());
}

DrawingSetup MakeSetup(OptimizationMode mode, int width, int height, double re, double im,
                       double magnitude, int maxIter) {
    DrawingSetup setup;
    ViewParams view;
    view.AspectValue = 1.0;
    view.MagnitudeValue = magnitude;
    view.CenterRe = re;
    view.CenterIm = -im;
    view.ImageWidth = static_cast<std::int16_t>(width);
    view.ImageHeight = static_cast<std::int16_t>(height);
    setup.geometry = DeriveViewGeometry(view);
    setup.width = view.ImageWidth;
    setup.height = view.ImageHeight;
    setup.limits = KernelLimits{static_cast<std::int16_t>(maxIter), 4.0};
    setup.colors.resize(static_cast<std::size_t>(maxIter) + 1);
    for (int n = 0; n <= maxIter; ++n)
        setup.colors[static_cast<std::size_t>(n)] =
            static_cast<std::uint32_t>(n) * 0x010203u & 0x00FFFFFFu;
    setup.mode = mode;
    setup.continuousCounts = true;
    return setup;
}

class QuietHost : public DrawingHost {
public:
    double Clock() override { return 0.0; }
    void Refresh(std::int16_t) override {}
    void PumpEvents() override {}
    bool Stopped() override { return false; }
    void Finish() override {}
};

struct Drawn {
    Picture picture;
    CountPlane plane;
};

Drawn Draw(const DrawingSetup& setup, KernelEngine& engine) {
    Drawn d{Picture(setup.width, setup.height),
            CountPlane(setup.width, setup.height, setup.slopes)};
    QuietHost host;
    RunPasses(engine, setup, d.picture, host, 0.0, nullptr, &d.plane);
    return d;
}

std::shared_ptr<const deep::DeepView> DeepViewOf(const char* re, const char* im, double magnitude,
                                                 int width, int height, int maxIter) {
    deep::DeepViewParams params;
    params.realText = re;
    params.imagText = im;
    params.magnitude = magnitude;
    params.width = width;
    params.height = height;
    params.maxIter = maxIter;
    const deep::DeepPrepared prepared = deep::DeepView::Prepare(params);
    EXPECT_TRUE(prepared.view);
    return prepared.view;
}

std::uint32_t Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Slopes change no pixel, count or normalised count; the interior has none; with no guessing
// every pixel's slope is its own point's derivative finish (passes_test follows the guessed
// pixels' slopes).
TEST(DrawingSlopes, LeaveThePictureAndCountsAndFollowTheirPoints) {
    const struct {
        double re, im, magnitude;
        int width, height, maxIter;
        FractalKind kind = {};
        const char* deepRe = nullptr;
        const char* deepIm = nullptr;
    } views[] = {{-0.7436, 0.1318, 60.0, 91, 67, 700},
                 {0.1, 0.2, 0.5, 67, 43, 400, FractalKind::Julia(-0.123, 0.745)},
                 {0.0, 1.0, 1e40, 45, 31, 6000, {}, "0", "1"}};
    KernelEngine x87(2, KernelPath::X87Periodic);
    KernelEngine fastest(2);
    for (const auto& v : views) {
        for (const OptimizationMode mode :
             {OptimizationMode::None, OptimizationMode::Normal, OptimizationMode::Turbo}) {
            for (KernelEngine* engine : {&x87, &fastest}) {
                DrawingSetup setup =
                    MakeSetup(mode, v.width, v.height, v.re, v.im, v.magnitude, v.maxIter);
                setup.kind = v.kind;
                if (v.deepRe)
                    setup.deep =
                        DeepViewOf(v.deepRe, v.deepIm, v.magnitude, v.width, v.height, v.maxIter);
                const Drawn plain = Draw(setup, *engine);
                setup.slopes = true;
                const Drawn shaded = Draw(setup, *engine);
                const std::string what = std::to_string(v.width) + ' ' +
                                         std::to_string(static_cast<int>(mode)) + ' ' +
                                         KernelPathOf(engine->Path()).name;
                EXPECT_EQ(shaded.picture, plain.picture) << what;
                EXPECT_EQ(shaded.plane.Values(), plain.plane.Values()) << what;
                const std::vector<float>& mu = shaded.plane.Values();
                const std::vector<float>& dist = shaded.plane.Distances();
                const std::vector<float>& angle = shaded.plane.Angles();
                ASSERT_EQ(dist.size(), mu.size());
                int unshaded = 0, known = 0;
                for (std::size_t i = 0; i < mu.size(); ++i) {
                    unshaded += IsInteriorCount(mu[i]) && !std::isnan(dist[i]);
                    known += !std::isnan(dist[i]);
                }
                EXPECT_EQ(unshaded, 0) << what;
                EXPECT_GT(known, static_cast<int>(mu.size()) / 4) << what;
                if (mode != OptimizationMode::None || setup.deep || engine != &x87)
                    continue;
                const ViewGeometry& g = setup.geometry;
                const FractalKind kind =
                    v.kind.julia ? FractalKind::Julia(v.kind.seedRe, -v.kind.seedIm) : v.kind;
                int wrong = 0;
                for (int y = 0; y < v.height; ++y) {
                    for (int x = 0; x < v.width; ++x) {
                        const double re =
                            static_cast<double>(Real(g.OriginRe) + Real(x) * Real(g.StepRe));
                        const double im =
                            static_cast<double>(Real(g.OriginIm) + Real(y) * Real(g.StepIm));
                        EscapeFinish finish;
                        const std::int16_t n = KernelCount(re, im, kind, setup.limits, finish);
                        const EscapeSlope want = DerivativeFinish(re, im, kind, n, finish,
                                                                  PixelSteps{g.StepRe, g.StepIm});
                        const std::size_t i = static_cast<std::size_t>(y) * v.width + x;
                        wrong += want.Known() ? Bits(want.distance) != Bits(dist[i]) ||
                                                    Bits(want.angle) != Bits(angle[i])
                                              : !std::isnan(dist[i]);
                    }
                }
                EXPECT_EQ(wrong, 0) << what;
            }
        }
    }
}

// The relative gap allowed between two slopes of one pixel computed in different ways. A point
// far closer to the set than a pixel is as good as on it: its derivative grows with 1 / distance
// and so does the effect of every rounding of its point or difference (about 1e-16 of a pixel
// for a double's rounding of c or of dz); elsewhere they agree to the skipping's tolerance.
double Tolerance(double distance) {
    return 1e-5 + 1e-13 / distance;
}

// A shallow view drawn with Deep Zoom gives the slopes the standard kernel's derivative finish
// gives the same points, within the skipping's and the points' rounding: for the Mandelbrot set
// (z' = dz/dc) and for a Julia set (z' = dz/dz_0, whose perturbation has no dc).
TEST(DeepSlopes, MatchTheStandardDerivativeOnAShallowView) {
    struct Case {
        const char* re;
        const char* im;
        double magnitude;
        const char* seedRe; // a Julia set's seed, or null
        const char* seedIm;
    };
    for (const Case& c : {Case{"-0.7436", "0.1318", 40.0, nullptr, nullptr},
                          Case{"0.3", "0.1", 1.5, "-0.8", "0.156"}}) {
        SCOPED_TRACE(c.seedRe ? "Julia set" : "Mandelbrot set");
        const int width = 48, height = 36, maxIter = 3000;
        deep::DeepViewParams params;
        params.realText = c.re;
        params.imagText = c.im;
        params.magnitude = c.magnitude;
        params.width = width;
        params.height = height;
        params.maxIter = maxIter;
        FractalKind kind;
        if (c.seedRe) {
            params.julia = true;
            params.seedReText = c.seedRe;
            params.seedImText = c.seedIm;
            // The kernel takes the seed in the points' orientation (imaginary part negated).
            kind = FractalKind::Julia(std::stod(c.seedRe), -std::stod(c.seedIm));
        }
        const deep::DeepPrepared prepared = deep::DeepView::Prepare(params);
        ASSERT_TRUE(prepared.view);
        const auto& view = prepared.view;
        const deep::DeepSteps steps = deep::DeepPixelSteps(c.magnitude, 1.0, height);
        std::vector<deep::DeepPixel> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back({x, y});
        std::vector<std::int32_t> counts(pixels.size());
        std::vector<EscapeFinish> finishes(pixels.size());
        std::vector<EscapeSlope> slopes(pixels.size());
        view->Count(pixels, counts, finishes, slopes);
        std::vector<std::int32_t> plainCounts(pixels.size());
        std::vector<EscapeFinish> plainFinishes(pixels.size());
        view->Count(pixels, plainCounts, plainFinishes);
        EXPECT_EQ(counts, plainCounts);
        EXPECT_EQ(finishes, plainFinishes);
        int compared = 0, wrong = 0;
        double worst = 0.0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const long double cRe = std::stold(c.re) + (pixels[i].x - width / 2.0L) * steps.re;
            const long double cIm = -std::stold(c.im) + (pixels[i].y - height / 2.0L) * steps.im;
            EscapeFinish finish;
            const std::int16_t n = KernelCount(static_cast<double>(cRe), static_cast<double>(cIm),
                                               kind, KernelLimits{maxIter, 4.0}, finish);
            if (n != counts[i] || finish.extraSteps != finishes[i].extraSteps)
                continue; // a count that rounding decides
            const EscapeSlope want =
                DerivativeFinish(static_cast<double>(cRe), static_cast<double>(cIm), kind, n,
                                 finish, PixelSteps{steps.re, steps.im});
            if (!want.Known()) {
                wrong += slopes[i].Known();
                continue;
            }
            ++compared;
            const double gap = std::fabs(slopes[i].distance - want.distance) / want.distance;
            worst = std::max(worst, gap);
            const double tolerance = Tolerance(want.distance);
            wrong += gap > tolerance || AngleGap(slopes[i].angle, want.angle) > tolerance;
        }
        EXPECT_EQ(wrong, 0) << "worst relative distance gap " << worst;
        EXPECT_GT(compared, static_cast<int>(pixels.size()) / 2);
    }
}

// The slope of a pixel iterated directly in MPFR (z and z' from c = centre + pixel offset).
EscapeSlope MpfrSlope(const deep::DeepViewParams& p, deep::DeepPixel pixel) {
    const deep::DeepWideSteps steps = deep::DeepStepsOf(p);
    const mpfr_prec_t bits = 256;
    auto wide = [&](deep::MpReal& to, const deep::WideFloat& w) {
        mpfr_set_ld(to.get(), w.Mantissa(), MPFR_RNDN);
        mpfr_mul_2si(to.get(), to.get(), w.Exponent(), MPFR_RNDN);
    };
    std::optional<deep::MpReal> cRe = deep::ReadMpRealAnyExponent(p.realText, bits, nullptr);
    std::optional<deep::MpReal> cIm = deep::ReadMpRealAnyExponent(p.imagText, bits, nullptr);
    deep::MpReal sRe(bits), sIm(bits), t(bits);
    wide(sRe, steps.re);
    wide(sIm, steps.im);
    mpfr_neg(cIm->get(), cIm->get(), MPFR_RNDN);
    mpfr_set_ld(t.get(), pixel.x - p.width / 2.0L, MPFR_RNDN);
    mpfr_fma(cRe->get(), sRe.get(), t.get(), cRe->get(), MPFR_RNDN);
    mpfr_set_ld(t.get(), pixel.y - p.height / 2.0L, MPFR_RNDN);
    mpfr_fma(cIm->get(), sIm.get(), t.get(), cIm->get(), MPFR_RNDN);
    deep::MpReal x(bits), y(bits), dx(bits), dy(bits), nx(bits), ny(bits), u(bits), v(bits);
    mpfr_set_zero(x.get(), 1);
    mpfr_set_zero(y.get(), 1);
    mpfr_set_zero(dx.get(), 1);
    mpfr_set_zero(dy.get(), 1);
    const auto norm = [&] {
        mpfr_sqr(u.get(), x.get(), MPFR_RNDN);
        mpfr_sqr(v.get(), y.get(), MPFR_RNDN);
        mpfr_add(u.get(), u.get(), v.get(), MPFR_RNDN);
        return mpfr_get_d(u.get(), MPFR_RNDN);
    };
    const auto step = [&] {
        // z' := 2 (x dx - y dy) + 1 + 2i (x dy + y dx); z := z^2 + c.
        mpfr_mul(nx.get(), x.get(), dx.get(), MPFR_RNDN);
        mpfr_mul(u.get(), y.get(), dy.get(), MPFR_RNDN);
        mpfr_sub(nx.get(), nx.get(), u.get(), MPFR_RNDN);
        mpfr_mul_2ui(nx.get(), nx.get(), 1, MPFR_RNDN);
        mpfr_add_ui(nx.get(), nx.get(), 1, MPFR_RNDN);
        mpfr_mul(ny.get(), x.get(), dy.get(), MPFR_RNDN);
        mpfr_mul(u.get(), y.get(), dx.get(), MPFR_RNDN);
        mpfr_add(ny.get(), ny.get(), u.get(), MPFR_RNDN);
        mpfr_mul_2ui(ny.get(), ny.get(), 1, MPFR_RNDN);
        mpfr_swap(dx.get(), nx.get());
        mpfr_swap(dy.get(), ny.get());
        mpfr_sqr(u.get(), x.get(), MPFR_RNDN);
        mpfr_sqr(v.get(), y.get(), MPFR_RNDN);
        mpfr_mul(y.get(), y.get(), x.get(), MPFR_RNDN);
        mpfr_mul_2ui(y.get(), y.get(), 1, MPFR_RNDN);
        mpfr_add(y.get(), y.get(), cIm->get(), MPFR_RNDN);
        mpfr_sub(x.get(), u.get(), v.get(), MPFR_RNDN);
        mpfr_add(x.get(), x.get(), cRe->get(), MPFR_RNDN);
    };
    int k = 0;
    while (k < p.maxIter && norm() <= p.bailout) {
        step();
        ++k;
    }
    if (norm() <= p.bailout)
        return {};
    for (int extra = 0; extra < kMostExtraSteps && norm() <= kFinishNormSquared; ++extra)
        step();
    // The derivative in units of one pixel width, so that it fits 80-bit floats.
    mpfr_abs(sRe.get(), sRe.get(), MPFR_RNDN);
    mpfr_mul(dx.get(), dx.get(), sRe.get(), MPFR_RNDN);
    mpfr_mul(dy.get(), dy.get(), sRe.get(), MPFR_RNDN);
    const long double unit = std::fabs(steps.re.ToLongDouble());
    return SlopeOf(mpfr_get_ld(x.get(), MPFR_RNDN), mpfr_get_ld(y.get(), MPFR_RNDN),
                   mpfr_get_ld(dx.get(), MPFR_RNDN), mpfr_get_ld(dy.get(), MPFR_RNDN),
                   steps.re.ToLongDouble() / unit, steps.im.ToLongDouble() / unit);
}

TEST(DeepSlopes, MatchAnMpfrDerivativeAt1e30) {
    deep::DeepViewParams params;
    params.realText = "-1.065047631984963839946140722099997849738366776536841417";
    params.imagText = "-0.255453787321023444817234268183688913701504519574713162";
    params.magnitude = 1e30;
    params.width = 16;
    params.height = 12;
    params.maxIter = 10000;
    for (const auto floats :
         {deep::DeepOptions::Floats::Extended, deep::DeepOptions::Floats::Double}) {
        params.options.floats = floats;
        const deep::DeepPrepared prepared = deep::DeepView::Prepare(params);
        ASSERT_TRUE(prepared.view);
        std::vector<deep::DeepPixel> pixels;
        for (int y = 0; y < params.height; ++y)
            for (int x = 0; x < params.width; ++x)
                pixels.push_back({x, y});
        std::vector<std::int32_t> counts(pixels.size());
        std::vector<EscapeFinish> finishes(pixels.size());
        std::vector<EscapeSlope> slopes(pixels.size());
        prepared.view->Count(pixels, counts, finishes, slopes);
        int compared = 0, wrong = 0;
        double worst = 0.0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const EscapeSlope want = MpfrSlope(params, pixels[i]);
            ASSERT_EQ(want.Known(), slopes[i].Known()) << i;
            if (!want.Known())
                continue;
            ++compared;
            const double gap = std::fabs(slopes[i].distance - want.distance) / want.distance;
            worst = std::max(worst, gap);
            const double tolerance = Tolerance(want.distance);
            wrong += gap > tolerance || AngleGap(slopes[i].angle, want.angle) > tolerance;
        }
        EXPECT_EQ(wrong, 0) << "worst relative distance gap " << worst;
        EXPECT_GT(compared, 0);
    }
}

// Pixels in wide floats carry no derivative: their slopes are unknown (no shading), and asking
// for slopes leaves their counts and finishes as they are.
TEST(DeepSlopes, WideFloatsGiveNoSlopes) {
    deep::DeepViewParams params;
    params.realText = "0";
    params.imagText = "1";
    params.magnitudeText = "1E+400";
    params.width = 12;
    params.height = 9;
    params.maxIter = 1600;
    params.options.floats = deep::DeepOptions::Floats::Wide;
    const deep::DeepPrepared prepared = deep::DeepView::Prepare(params);
    ASSERT_TRUE(prepared.view);
    ASSERT_TRUE(prepared.view->Info().wideFloats);
    std::vector<deep::DeepPixel> pixels;
    for (int y = 0; y < params.height; ++y)
        for (int x = 0; x < params.width; ++x)
            pixels.push_back({x, y});
    std::vector<std::int32_t> counts(pixels.size()), plainCounts(pixels.size());
    std::vector<EscapeFinish> finishes(pixels.size()), plainFinishes(pixels.size());
    std::vector<EscapeSlope> slopes(pixels.size(), EscapeSlope{1.0f, 0.0f});
    prepared.view->Count(pixels, counts, finishes, slopes);
    prepared.view->Count(pixels, plainCounts, plainFinishes);
    EXPECT_EQ(counts, plainCounts);
    EXPECT_EQ(finishes, plainFinishes);
    for (const EscapeSlope& slope : slopes)
        EXPECT_FALSE(slope.Known());
    EXPECT_NE(std::count(counts.begin(), counts.end(), params.maxIter),
              static_cast<long>(counts.size()));
}

TEST(Shading, FactorsOfTheBoundaryAndTheRelief) {
    Shading shading;
    EXPECT_FALSE(ShadingRule(shading).Active());
    EXPECT_EQ(ShadingRule(shading).Apply(0x00C08040u, 0.0f, 0.0f), 0x00C08040u);
    shading.boundary = true;
    shading.strength = 2.0;
    const ShadingRule boundary(shading);
    EXPECT_EQ(boundary.Apply(0x00C08040u, 0.0f, 1.0f), 0u);                   // on the set: black
    EXPECT_EQ(boundary.Apply(0x00C08040u, 1e6f, 1.0f), 0x00C08040u);          // far: unchanged
    EXPECT_EQ(boundary.Apply(0x00C08040u, std::nanf(""), 0.0f), 0x00C08040u); // no slope
    for (const float d : {0.01f, 0.3f, 1.0f, 2.0f, 3.7f, 9.0f, 15.9f, 40.0f})
        EXPECT_NEAR(boundary.Factor(d, 0.0f), std::tanh(d / 2.0), 1e-4) << d;
    EXPECT_LT(boundary.Factor(0.5f, 0.0f), boundary.Factor(1.0f, 0.0f));
    Shading relief;
    relief.relief = true;
    relief.lightAngle = 90.0;
    const ShadingRule light(relief);
    EXPECT_NEAR(light.Factor(5.0f, static_cast<float>(kPi / 2)), 1.0, 1e-6); // facing the light
    EXPECT_NEAR(light.Factor(5.0f, static_cast<float>(-kPi / 2)),
                (kReliefLightHeight - 1) / (kReliefLightHeight + 1), 1e-6); // facing away
    EXPECT_NEAR(light.Factor(5.0f, 0.0f), kReliefLightHeight / (1 + kReliefLightHeight), 1e-6);
    for (const float a : {-3.14159f, -2.0f, -0.5f, 0.25f, 1.0f, 2.5f, 3.14159f})
        EXPECT_NEAR(light.Factor(5.0f, a),
                    (std::sin(a) + kReliefLightHeight) / (1 + kReliefLightHeight), 2e-4)
            << a;
}

// Recolouring a plane with slopes gives every pixel the gradient's colour of its count times the
// shading factor of its slope, the interior colour unshaded; without shading the colours of the
// plain recolouring.
TEST(Shading, RecolouringShadesEachPixelByItsSlope) {
    KernelEngine engine(2);
    DrawingSetup setup = MakeSetup(OptimizationMode::Normal, 64, 48, -0.7436, 0.1318, 60.0, 700);
    setup.slopes = true;
    const Drawn d = Draw(setup, engine);
    Colouring colouring;
    colouring.gradient.stops = {{0.0, 0x00FFFFFFu}, {0.5, 0x00204080u}};
    colouring.interior = 0x00102030u;
    const SlopeSpans slopes{d.plane.Distances(), d.plane.Angles()};
    Picture plain(64, 48), unshaded(64, 48);
    ASSERT_TRUE(Recolour(d.plane.Values(), 64, 48, GradientTable(colouring), plain));
    ASSERT_TRUE(Recolour(d.plane.Values(), slopes, 64, 48, GradientTable(colouring), unshaded));
    EXPECT_EQ(unshaded, plain);
    colouring.shading = {true, 1.5, true, 30.0};
    Picture shaded(64, 48);
    ASSERT_TRUE(Recolour(d.plane.Values(), slopes, 64, 48, GradientTable(colouring), shaded));
    const ShadingRule rule(colouring.shading);
    int wrong = 0, darker = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 64 + x;
            const float mu = d.plane.Values()[i];
            const std::uint32_t base = ColourOfCount(colouring, mu);
            const std::uint32_t want =
                PaintsInterior(mu) ? colouring.interior
                                   : rule.Apply(base, d.plane.Distances()[i], d.plane.Angles()[i]);
            wrong += shaded.ReadPixel(x, y) != want;
            darker += shaded.ReadPixel(x, y) != plain.ReadPixel(x, y);
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(darker, 64 * 48 / 4);
    // Slopes of the wrong size are refused.
    const std::vector<float> shortSpan(10, 1.0f);
    EXPECT_FALSE(Recolour(d.plane.Values(), SlopeSpans{shortSpan, shortSpan}, 64, 48,
                          GradientTable(colouring), shaded));
}

} // namespace
