#pragma once
// A small owner of one MPFR number, for the parts of Deep Zoom that compute in arbitrary
// precision. Private to the core: the public Deep Zoom headers never include MPFR.

#include <mpfr.h>

#include <utility>

namespace zentrova::deep {

class MpReal {
public:
    explicit MpReal(mpfr_prec_t bits) { mpfr_init2(m_value, bits); }
    MpReal(mpfr_prec_t bits, const MpReal& from) : MpReal(bits) {
        mpfr_set(m_value, from.m_value, MPFR_RNDN);
    }
    ~MpReal() {
        if (m_owned)
            mpfr_clear(m_value);
    }
    MpReal(const MpReal&) = delete;
    MpReal& operator=(const MpReal&) = delete;
    MpReal(MpReal&& other) noexcept : m_owned(other.m_owned) {
        *m_value = *other.m_value;
        other.m_owned = false;
    }
    MpReal& operator=(MpReal&& other) noexcept {
        std::swap(*m_value, *other.m_value);
        std::swap(m_owned, other.m_owned);
        return *this;
    }

    mpfr_ptr get() { return m_value; }
    mpfr_srcptr get() const { return m_value; }
    mpfr_prec_t Precision() const { return mpfr_get_prec(m_value); }

private:
    mpfr_t m_value;
    bool m_owned = true;
};

} // namespace zentrova::deep
