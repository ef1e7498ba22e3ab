#pragma once
// Centre texts in arbitrary precision: reading them in full and writing them with as many
// digits as a view needs. Private to the core (it speaks MPFR).

#include "deep/mp_real.h"

#include <optional>
#include <string>
#include <string_view>

namespace zentrova::deep {

// Reads a number text with the grammar and error positions of ParseReal (model/number_text.h),
// but keeps every digit: the value is rounded once, to `bits`. On a bad text *errorPos is the
// 1-based position ParseReal reports and nothing is returned.
std::optional<MpReal> ReadMpReal(std::string_view text, mpfr_prec_t bits, int* errorPos);

// A text of ParseReal's grammar read with MPFR whatever its exponent (the caller has checked
// the grammar): beyond MPFR's range it reads as infinity or zero.
std::optional<MpReal> ReadMpRealAnyRange(std::string_view text, mpfr_prec_t bits);

// Whether `text` follows ParseReal's grammar, whatever its value.
bool IsWellFormedNumber(std::string_view text);

// As ReadMpReal, but a well-formed text beyond a double's range reads too (centres at depths
// beyond 1e4999 have such coordinates); only a value beyond MPFR's range is refused, at
// ParseReal's error position.
std::optional<MpReal> ReadMpRealAnyExponent(std::string_view text, mpfr_prec_t bits, int* errorPos);

// The scientific text of `value` with `digits` significant digits (at least 1): sign (space or
// "-"; "-" whenever the sign bit is set), d, ".", digits - 1 more digits, "E", exponent sign and
// four exponent digits (more from 1E+10000 on), rounded to nearest (ties to even) from the
// exact binary value. Zero gives "0.000...". Up to exponents of 9999 the text is digits + 8
// characters long.
std::string MpToSciText(const MpReal& value, int digits);

// floor(log10 |value|) for a nonzero finite value (exact, also near powers of ten).
long DecimalExponent(const MpReal& value);

} // namespace zentrova::deep
