#include "deep/bla_table.h"

#include <cmath>

namespace zentrova::deep {

namespace {

using std::fabs;
using std::fmax;
using std::fmin;
using std::hypot;
using std::isfinite;

template <class T> T Modulus(T re, T im) {
    return hypot(re, im);
}

// x then y, where y starts at the reference index right after x's last step. `junctionSafe`
// says whether the iterate between them (which the block does not test) is clear of the
// bailout.
template <class T>
BlaStep<T> Merge(const BlaStep<T>& x, const BlaStep<T>& y, T dcMax, bool junctionSafe) {
    BlaStep<T> z;
    z.aRe = y.aRe * x.aRe - y.aIm * x.aIm;
    z.aIm = y.aRe * x.aIm + y.aIm * x.aRe;
    z.bRe = y.aRe * x.bRe - y.aIm * x.bIm + y.bRe;
    z.bIm = y.aRe * x.bIm + y.aIm * x.bRe + y.bIm;
    // dz inside x's radius keeps x exact; x's result A_x dz + B_x dc must lie inside y's.
    const T aX = Modulus(x.aRe, x.aIm);
    const T bX = Modulus(x.bRe, x.bIm);
    const T forY = (y.radius - bX * dcMax) / aX;
    z.radius = fmin(x.radius, fmax(T(0), forY));
    const bool finite = isfinite(z.aRe) && isfinite(z.aIm) && isfinite(z.bRe) && isfinite(z.bIm) &&
                        isfinite(z.radius);
    if (!junctionSafe || !finite)
        z = BlaStep<T>{T(0), T(0), T(0), T(0), T(0)};
    return z;
}

} // namespace

template <class T>
template <class Z>
void BlaTable<T>::Build(const std::vector<Z>& zRe, const std::vector<Z>& zIm, std::int32_t last,
                        double bailout, T dcMax, T epsilon) {
    m_levels.clear();
    if (last < 3)
        return;
    // An iterate within the block is not tested against the bailout; z = Z + dz with
    // |dz| < epsilon |Z| cannot cross it unless |Z|^2 is that close to it already.
    const T nearBailout = T(bailout) / (T(1) + T(4) * epsilon);
    auto safe = [&](std::int32_t n) {
        const T s = T(zRe[n] * zRe[n] + zIm[n] * zIm[n]);
        return !(s > nearBailout);
    };
    auto single = [&](std::int32_t m) {
        // dz -> 2 Z_m dz + dc, exact up to dz^2, which stays below epsilon |2 Z_m dz| for
        // |dz| < 2 epsilon |Z_m|; half of that is kept as margin.
        return BlaStep<T>{T(2 * zRe[m]), T(2 * zIm[m]), T(1), T(0),
                          epsilon * T(Modulus(zRe[m], zIm[m]))};
    };

    // A block of 2^j steps from m, merged from its halves.
    auto block = [&](auto& self, std::int32_t m, int j) -> BlaStep<T> {
        if (j == 0)
            return single(m);
        const std::int32_t half = std::int32_t{1} << (j - 1);
        return Merge(self(self, m, j - 1), self(self, m + half, j - 1), dcMax, safe(m + half));
    };

    // The shortest blocks kept: of two steps, or for long orbits of eight, which leaves out
    // three quarters of the table's memory (a pixel then takes at most seven single steps to
    // reach the start of a block).
    const int lowest = last > kLongOrbit ? 3 : 1;
    m_startMask = (std::int32_t{1} << lowest) - 1;
    m_lowest = lowest;
    for (int j = 1; j < lowest; ++j)
        m_levels.emplace_back();
    // Blocks of 2^lowest steps from m = 1 + i * 2^lowest with m + 2^lowest <= last.
    std::vector<BlaStep<T>> level;
    const std::int32_t blocks = (last - 1) >> lowest;
    level.reserve(static_cast<std::size_t>(blocks));
    for (std::int32_t i = 0; i < blocks; ++i)
        level.push_back(block(block, 1 + (i << lowest), lowest));
    m_levels.push_back(std::move(level));

    // Blocks of 2^j steps from pairs of blocks of 2^(j-1).
    for (std::int32_t length = 2 << lowest; length <= last - 1; length *= 2) {
        const std::vector<BlaStep<T>>& below = m_levels.back();
        const std::size_t count = below.size() / 2;
        if (count == 0)
            break;
        std::vector<BlaStep<T>> next;
        next.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::int32_t junction = 1 + static_cast<std::int32_t>(2 * i + 1) * (length / 2);
            next.push_back(Merge(below[2 * i], below[2 * i + 1], dcMax, safe(junction)));
        }
        m_levels.push_back(std::move(next));
    }
}

template class BlaTable<double>;
template class BlaTable<long double>;
template class BlaTable<WideFloat>;
template void BlaTable<double>::Build(const std::vector<double>&, const std::vector<double>&,
                                      std::int32_t, double, double, double);
template void BlaTable<long double>::Build(const std::vector<long double>&,
                                           const std::vector<long double>&, std::int32_t, double,
                                           long double, long double);
template void BlaTable<WideFloat>::Build(const std::vector<long double>&,
                                         const std::vector<long double>&, std::int32_t, double,
                                         WideFloat, WideFloat);

} // namespace zentrova::deep
