#pragma once
// A deep view: prepared once per drawing (the reference orbit of the centre in arbitrary
// precision and the tables for skipping iterations), then asked for the escape counts of
// batches of pixels. Used for views where NeedsPerturbation (deep_depth.h) is true.

#include "model/escape_finish.h"
#include "model/escape_slope.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace zentrova::deep {

// The highest iteration limit Deep Zoom draws with.
inline constexpr std::int32_t kDeepMaxIter = 100000000;

// A picture pixel: column x, row y (row 0 at the top); any integers, also outside the picture.
struct DeepPixel {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Work done by Count calls; each call adds to the stats it is given.
struct DeepStats {
    std::uint64_t pixels = 0;
    std::uint64_t iterations = 0; // perturbation steps carried out one by one
    std::uint64_t skipped = 0;    // iterations skipped by the bilinear approximation
    std::uint64_t rebases = 0;    // returns to the start of the reference orbit
    void Add(const DeepStats& other) {
        pixels += other.pixels;
        iterations += other.iterations;
        skipped += other.skipped;
        rebases += other.rebases;
    }
};

// Choices for tests and benchmarks; a drawing uses the defaults.
struct DeepOptions {
    // The pixels' floats: doubles, where their exponent range is safe (pixel steps of 1e-140
    // and more), about twice as fast as 80-bit floats; deeper views use x87 80-bit floats (the
    // kernel's own precision, and an exponent range that holds every difference to 1e4900)
    // while a pixel's difference is small, and doubles while both its parts are large enough
    // (from 2^-400 on, back to 80-bit floats below 2^-440). Doubles carry 11 bits less, so a
    // few more pixels whose count rounding decides come out differently; every robust pixel is
    // exact in both (see docs/deep_zoom.md). Extended asks for 80-bit floats at every depth and
    // for every difference. Wide asks for wide floats (WideFloat) at any depth, handing over
    // to 80-bit floats alone; views beyond the 80-bit range (pixel steps below 2^-16000) use
    // wide floats whatever is asked, and hand over to 80-bit floats and doubles by default.
    enum class Floats { Extended, Double, Wide };
    bool skipping = true; // iteration skipping by bilinear approximation
    bool rebasing = true; // only a test turns this off, to show the pictures it would spoil
    // Wide floats hand a pixel to 80-bit floats once its difference fits them; a test and a
    // benchmark turn this off to compare with wide floats all the way.
    bool wideToExtended = true;
    // Iterations between a failed look into the skipping tables and the next look (a pixel
    // looks only at the start of a block, so 1 means at the next start).
    std::int32_t lookAgain = 1;
    // The skipping tables drop terms up to 2^-tableToleranceBits of a step's linear part: 53,
    // a double's rounding.
    int tableToleranceBits = 53;
    Floats floats = Floats::Double;
    // Pixels in doubles run eight at once in vector lanes where the processor has AVX-512F, four
    // where it has AVX2 (without slopes), with the counts and finishes of one pixel at a time
    // bit for bit; tests and benchmarks turn this off to compare, or ask for a width (8 or 4;
    // 0 takes the widest), which runs one pixel at a time where the processor lacks it.
    bool lanes = true;
    int laneWidth = 0;
};

struct DeepViewParams {
    std::string realText; // real part of the centre, as typed
    std::string imagText; // displayed imaginary part of the centre, as typed
    double magnitude = 0.0;
    // The magnitude as typed, when not empty: read in full (see ReadDeepMagnitude), also
    // beyond a double's range; `magnitude` is then not used.
    std::string magnitudeText;
    double aspect = 1.0;
    int width = 0;
    int height = 0;
    std::int32_t maxIter = 0; // 1..kDeepMaxIter
    double bailout = 4.0;     // escape when |z|^2 > bailout, as in the standard kernel
    // The Julia set of a seed instead of the Mandelbrot set: z -> z^2 + seed from z_0 = the
    // pixel's point. The seed's texts are read in full precision; its imaginary part is the
    // displayed one (positive above the real axis), as imagText's.
    bool julia = false;
    std::string seedReText;
    std::string seedImText;
    DeepOptions options;
};

enum class DeepViewError {
    None,
    RealPart,          // the real-part text does not read (errorPos says where)
    ImaginaryPart,     // the imaginary-part text does not read (errorPos says where)
    SeedRealPart,      // the Julia seed's real-part text does not read (errorPos says where)
    SeedImaginaryPart, // the Julia seed's imaginary-part text does not read
    BadView,           // no finite nonzero pixel step, a size below 1, or a magnitude text that
                       // does not read (errorPos says where) or lies beyond what Deep Zoom draws
    BadLimit,          // maxIter outside 1..kDeepMaxIter
    NotEnoughMemory,   // the reference orbit or its tables do not fit
    Cancelled,         // *cancel became true during the preparation
};

// How a view was prepared, for the status of a drawing and for benchmarks.
struct DeepViewInfo {
    long referenceBits = 0;         // MPFR precision of the reference orbit
    std::int32_t referenceLast = 0; // index of the last reference iterate kept
    std::int32_t criticalLast = 0;  // the same for a Julia set's critical orbit (else 0)
    bool referenceEscaped = false;  // the centre itself escaped, at referenceEscapedAt
    std::int32_t referenceEscapedAt = 0;
    bool extendedFloats = false; // pixels in 80-bit floats (else doubles)
    bool wideFloats = false;     // pixels in wide floats (WideFloat), beyond the 80-bit range
    int laneWidth = 0; // pixels in doubles run in vector lanes this wide (0: one at a time)
    double referenceSeconds = 0.0; // time for the reference orbit
    double tableSeconds = 0.0;     // time for the skipping tables
};

class PixelEngine;
class DeepView;
struct DeepReference;

struct DeepPrepared {
    std::shared_ptr<const DeepView> view; // null on error
    DeepViewError error = DeepViewError::None;
    int errorPos = 0;
};

// The reference orbit of one centre, limit and bailout, computed once at the precision of the
// deepest view it serves and shared by the views of that centre at any shallower magnitude (the
// keyframes of a zoom video). Immutable.
struct DeepReferencePrepared {
    std::shared_ptr<const DeepReference> reference; // null on error
    DeepViewError error = DeepViewError::None;
    int errorPos = 0;
    double seconds = 0.0; // time for the orbit
};

class DeepView {
public:
    // Reads the centre texts in full precision, computes the reference orbit and the tables.
    // Runs on the calling thread; can take minutes for long limits at great depths, so it
    // tests *cancel (when given) at every reference iteration and gives up with Cancelled.
    // *referenceDone (when given) receives the number of reference iterations computed so
    // far, from 0 up to maxIter, as they go (another thread may poll it to show progress).
    static DeepPrepared Prepare(const DeepViewParams& params,
                                const std::atomic<bool>* cancel = nullptr,
                                std::atomic<std::int32_t>* referenceDone = nullptr);
    // The reference orbit Prepare would compute for `deepest`, for views of the same centre
    // texts, limit and bailout whose pixel steps are no smaller than its own. Only for the
    // Mandelbrot set: a Julia view is refused (BadView).
    static DeepReferencePrepared PrepareReference(const DeepViewParams& deepest,
                                                  const std::atomic<bool>* cancel = nullptr);
    // Prepare with the orbit of `reference` when it serves `params` (the same centre texts,
    // limit and bailout, the Mandelbrot set, and at least the bits the view needs): only the
    // tables are built, and
    // the view's referenceSeconds is 0. Otherwise, or with a null reference, as Prepare. Every
    // robust pixel is right either way; a pixel whose count rounding decides may differ from
    // a view prepared alone, whose orbit is rounded to fewer bits.
    static DeepPrepared Prepare(const DeepViewParams& params,
                                const std::shared_ptr<const DeepReference>& reference,
                                const std::atomic<bool>* cancel = nullptr);

    // counts[i] := escape count 1..maxIter of pixels[i] (spans of one length): the count the
    // standard kernel would give the exact point centre + ((x - width/2) StepRe,
    // (y - height/2) StepIm) in the drawing's orientation (the imaginary part negated, as the
    // standard passes hand their points to the kernel), where StepRe and StepIm are those of
    // DeepPixelSteps. Const and free of shared mutable state: any number of threads may call
    // it at once on one view, each with its own spans and stats.
    void Count(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
               DeepStats* stats = nullptr) const;
    // The same, and finishes[i] := what the continuous count of pixels[i] needs (a span of the
    // same length): an escaped pixel runs on past the bailout, by the reference and in the
    // pixel's floats (80-bit for a pixel in wide floats), until |z|^2 > kFinishNormSquared or
    // kMostExtraSteps steps; a pixel whose count is the limit gets {}. The counts are those
    // of the call without finishes, bit for bit.
    void Count(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
               std::span<EscapeFinish> finishes, DeepStats* stats = nullptr) const;
    // The same, and unless `slopes` is empty slopes[i] := the slope of pixels[i] from the
    // derivative d(dz)/d(dc) carried beside the difference (in units of the pixel step), for
    // the boundary shading; unknown for a pixel that did not escape and for pixels in wide
    // floats, which carry no derivative. The counts and finishes are those of the call
    // without slopes, bit for bit.
    void Count(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
               std::span<EscapeFinish> finishes, std::span<EscapeSlope> slopes,
               DeepStats* stats = nullptr) const;

    std::int32_t MaxIter() const { return m_maxIter; }
    const DeepViewInfo& Info() const { return m_info; }

    ~DeepView();
    DeepView(const DeepView&) = delete;
    DeepView& operator=(const DeepView&) = delete;

private:
    DeepView(std::unique_ptr<PixelEngine> engine, std::int32_t maxIter, const DeepViewInfo& info);
    static DeepPrepared PrepareWith(const DeepViewParams& params, const DeepReference* reference,
                                    const std::atomic<bool>* cancel,
                                    std::atomic<std::int32_t>* referenceDone);

    std::unique_ptr<PixelEngine> m_engine;
    std::int32_t m_maxIter;
    DeepViewInfo m_info;
};

} // namespace zentrova::deep
