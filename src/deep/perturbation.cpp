#include "deep/perturbation.h"

#include <cmath>
#include <limits>

namespace zentrova::deep {

namespace {

template <class T> class Engine final : public PixelEngine {
public:
    Engine(const ReferenceOrbit& orbit, const EngineSetup& setup)
        : m_zRe(orbit.re.begin(), orbit.re.end()), m_zIm(orbit.im.begin(), orbit.im.end()),
          m_last(orbit.last), m_setup(setup), m_bailout(setup.bailout),
          m_dcMax(static_cast<T>(setup.dcMax)) {
        if (setup.options.skipping)
            m_bla.Build(m_zRe, m_zIm, m_last, setup.bailout, m_dcMax, kEpsilon);
    }

    void Count(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
               DeepStats* stats) const override {
        DeepStats local;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const long double dx = pixels[i].x - m_setup.halfWidth;
            const long double dy = pixels[i].y - m_setup.halfHeight;
            const T dcRe = static_cast<T>(dx * m_setup.stepRe);
            const T dcIm = static_cast<T>(dy * m_setup.stepIm);
            counts[i] = Iterate(dcRe, dcIm, local);
        }
        local.pixels = pixels.size();
        if (stats != nullptr)
            stats->Add(local);
    }

private:
    // The tolerance of the skipped steps: the relative rounding of a double.
    static constexpr T kEpsilon = std::numeric_limits<double>::epsilon() / 2;
    // Steps between a failed look into the skipping tables and the next.
    static constexpr std::int32_t kLookAgain = 16;

    // z_k = Z_m + dz; the escape test, the bailout and the count are the standard kernel's:
    // the first k with |z_k|^2 > bailout, or maxIter.
    std::int32_t Iterate(T dcRe, T dcIm, DeepStats& stats) const {
        const T* zRe = m_zRe.data();
        const T* zIm = m_zIm.data();
        const std::int32_t maxIter = m_setup.maxIter;
        const bool skipping = !m_bla.Empty() && std::fabs(dcRe) + std::fabs(dcIm) <= m_dcMax;
        const bool rebasing = m_setup.options.rebasing;
        T dzRe = 0;
        T dzIm = 0;
        std::int32_t m = 0;
        std::int32_t k = 0;
        std::uint64_t steps = 0;
        std::uint64_t skipped = 0;
        std::uint64_t rebases = 0;
        std::int32_t count = maxIter;
        // Blocks start at odd indices. When none holds, dz has outgrown the tables' radii and
        // mostly keeps growing, so the pixel looks again only a few steps later (or at once
        // after a rebase, which can make dz tiny again): dz can also shrink, inside a minibrot.
        std::int32_t nextLook = 0;
        while (k < maxIter) {
            std::int32_t length = 0;
            const BlaStep<T>* block = nullptr;
            if (skipping && (m & 1) != 0 && k >= nextLook) {
                block = m_bla.Find(m, std::fabs(dzRe) + std::fabs(dzIm), maxIter - k, &length);
                if (block == nullptr)
                    nextLook = k + kLookAgain;
            }
            if (block != nullptr) {
                const T re =
                    block->aRe * dzRe - block->aIm * dzIm + block->bRe * dcRe - block->bIm * dcIm;
                const T im =
                    block->aRe * dzIm + block->aIm * dzRe + block->bRe * dcIm + block->bIm * dcRe;
                dzRe = re;
                dzIm = im;
                m += length;
                k += length;
                skipped += static_cast<std::uint64_t>(length);
            } else {
                // dz' = (2 Z_m + dz) dz + dc
                const T aRe = 2 * zRe[m] + dzRe;
                const T aIm = 2 * zIm[m] + dzIm;
                const T re = aRe * dzRe - aIm * dzIm + dcRe;
                const T im = aRe * dzIm + aIm * dzRe + dcIm;
                dzRe = re;
                dzIm = im;
                ++m;
                ++k;
                ++steps;
            }
            const T xRe = zRe[m] + dzRe;
            const T xIm = zIm[m] + dzIm;
            const T s = xRe * xRe + xIm * xIm;
            if (s > m_bailout) {
                count = k;
                break;
            }
            // Closer to zero than to the reference, or at the reference's end: go on from
            // Z_0 = 0 with the whole of z as the difference.
            if (m == m_last || (rebasing && s < dzRe * dzRe + dzIm * dzIm)) {
                dzRe = xRe;
                dzIm = xIm;
                m = 0;
                ++rebases;
                nextLook = k;
            }
        }
        stats.iterations += steps;
        stats.skipped += skipped;
        stats.rebases += rebases;
        return count;
    }

    std::vector<T> m_zRe;
    std::vector<T> m_zIm;
    std::int32_t m_last;
    EngineSetup m_setup;
    T m_bailout;
    T m_dcMax;
    BlaTable<T> m_bla;
};

} // namespace

std::unique_ptr<PixelEngine> MakeDoubleEngine(const ReferenceOrbit& orbit,
                                              const EngineSetup& setup) {
    return std::make_unique<Engine<double>>(orbit, setup);
}

std::unique_ptr<PixelEngine> MakeExtendedEngine(const ReferenceOrbit& orbit,
                                                const EngineSetup& setup) {
    return std::make_unique<Engine<long double>>(orbit, setup);
}

} // namespace zentrova::deep
