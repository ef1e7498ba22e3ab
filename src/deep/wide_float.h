#pragma once
// A float with its own wide exponent, for pixel steps and differences far below the range of
// the x87 80-bit format (its normal numbers end near 3.4e-4932): value = mantissa * 2^exponent,
// the mantissa an 80-bit float with 0.5 <= |mantissa| < 1, or zero (exponent 0), or not finite;
// the exponent within +-2^60.
// Every operation rounds its mantissa once, as the same 80-bit operation would round it, so
// where the 80-bit format holds every value the results are the 80-bit results bit for bit.

#include <cmath>
#include <cstdint>

namespace zentrova::deep {

class WideFloat {
public:
    constexpr WideFloat() = default;
    // The value v exactly.
    WideFloat(long double v) { *this = Scaled(v, 0); } // NOLINT: converts like a float

    // m * 2^e, rounded once (exact unless m has more than 64 bits).
    static WideFloat Scaled(long double m, std::int64_t e) {
        WideFloat w;
        if (m == 0.0L || !std::isfinite(m)) {
            w.m_mantissa = m;
            return w;
        }
        int shift = 0;
        w.m_mantissa = std::frexp(m, &shift);
        w.m_exponent = e + shift;
        // Beyond kExponentLimit the value goes to zero or infinity, so that repeated squaring
        // (a Julia pixel falling into a superattracting cycle) never overflows the exponent.
        if (w.m_exponent < -kExponentLimit || w.m_exponent > kExponentLimit) [[unlikely]] {
            w.m_mantissa = w.m_exponent < 0 ? w.m_mantissa * 0.0L : w.m_mantissa * HUGE_VALL;
            w.m_exponent = 0;
        }
        return w;
    }

    long double Mantissa() const { return m_mantissa; }
    std::int64_t Exponent() const { return m_exponent; }

    // The value as an 80-bit float: exact within its range, else rounded (to 0 or infinity).
    long double ToLongDouble() const {
        if (m_exponent > 20000)
            return m_mantissa * HUGE_VALL;
        if (m_exponent < -20000)
            return m_mantissa * 0.0L;
        return std::ldexp(m_mantissa, static_cast<int>(m_exponent));
    }
    bool IsZero() const { return m_mantissa == 0.0L; }

    friend WideFloat operator*(const WideFloat& a, const WideFloat& b) {
        return Scaled(a.m_mantissa * b.m_mantissa, a.m_exponent + b.m_exponent);
    }
    friend WideFloat operator/(const WideFloat& a, const WideFloat& b) {
        return Scaled(a.m_mantissa / b.m_mantissa, a.m_exponent - b.m_exponent);
    }
    friend WideFloat operator+(const WideFloat& a, const WideFloat& b) {
        if (!std::isfinite(a.m_mantissa) || !std::isfinite(b.m_mantissa))
            return Scaled(a.m_mantissa + b.m_mantissa, 0);
        if (b.m_mantissa == 0.0L)
            return a.m_mantissa == 0.0L ? Scaled(a.m_mantissa + b.m_mantissa, 0) : a;
        if (a.m_mantissa == 0.0L)
            return b;
        // Beyond 70 binary places the smaller is below half an ulp of the larger: the sum
        // rounds to the larger.
        const std::int64_t d = a.m_exponent - b.m_exponent;
        if (d > 70)
            return a;
        if (d < -70)
            return b;
        if (d >= 0)
            return Scaled(std::ldexp(a.m_mantissa, static_cast<int>(d)) + b.m_mantissa,
                          b.m_exponent);
        return Scaled(a.m_mantissa + std::ldexp(b.m_mantissa, static_cast<int>(-d)), a.m_exponent);
    }
    friend WideFloat operator-(const WideFloat& a) {
        WideFloat w = a;
        w.m_mantissa = -w.m_mantissa;
        return w;
    }
    friend WideFloat operator-(const WideFloat& a, const WideFloat& b) { return a + -b; }
    WideFloat& operator+=(const WideFloat& b) { return *this = *this + b; }
    WideFloat& operator-=(const WideFloat& b) { return *this = *this - b; }
    WideFloat& operator*=(const WideFloat& b) { return *this = *this * b; }

    // Order as of the values; NaN is unordered.
    friend bool operator<(const WideFloat& a, const WideFloat& b) {
        return (a - b).m_mantissa < 0.0L;
    }
    friend bool operator>(const WideFloat& a, const WideFloat& b) { return b < a; }
    friend bool operator<=(const WideFloat& a, const WideFloat& b) {
        return (a - b).m_mantissa <= 0.0L;
    }
    friend bool operator>=(const WideFloat& a, const WideFloat& b) { return b <= a; }
    friend bool operator==(const WideFloat& a, const WideFloat& b) {
        return a.m_mantissa == b.m_mantissa && (a.m_exponent == b.m_exponent || a.IsZero());
    }

    friend WideFloat fabs(const WideFloat& a) {
        WideFloat w = a;
        w.m_mantissa = std::fabs(w.m_mantissa);
        return w;
    }
    friend bool isfinite(const WideFloat& a) { return std::isfinite(a.m_mantissa); }
    // The smaller (larger) of the two; a NaN gives way to the other, as std::fmin does.
    friend WideFloat fmin(const WideFloat& a, const WideFloat& b) {
        if (!(a == a))
            return b;
        return b < a ? b : a;
    }
    friend WideFloat fmax(const WideFloat& a, const WideFloat& b) {
        if (!(a == a))
            return b;
        return a < b ? b : a;
    }
    // sqrt(a^2 + b^2), rounded as the 80-bit hypot of the scaled mantissas.
    friend WideFloat hypot(const WideFloat& a, const WideFloat& b) {
        if (a.IsZero())
            return fabs(b);
        if (b.IsZero())
            return fabs(a);
        const std::int64_t e = a.m_exponent > b.m_exponent ? a.m_exponent : b.m_exponent;
        const std::int64_t da = a.m_exponent - e < -20000 ? -20000 : a.m_exponent - e;
        const std::int64_t db = b.m_exponent - e < -20000 ? -20000 : b.m_exponent - e;
        return Scaled(std::hypot(std::ldexp(a.m_mantissa, static_cast<int>(da)),
                                 std::ldexp(b.m_mantissa, static_cast<int>(db))),
                      e);
    }

private:
    static constexpr std::int64_t kExponentLimit = std::int64_t{1} << 60;
    long double m_mantissa = 0.0L;
    std::int64_t m_exponent = 0;
};

} // namespace zentrova::deep
