#pragma once
// What a kernel iterates: the Mandelbrot set, or the Julia set of one seed.

namespace zentrova {

// The Mandelbrot set iterates z -> z^2 + c from z_0 = 0 with c the point; the Julia set of a
// seed iterates z -> z^2 + seed from z_0 = the point. The seed's imaginary part has the
// orientation of the points it is iterated with.
struct FractalKind {
    bool julia = false;
    double seedRe = 0.0;
    double seedIm = 0.0;

    static constexpr FractalKind Mandelbrot() { return {}; }
    static constexpr FractalKind Julia(double re, double im) { return {true, re, im}; }
    bool operator==(const FractalKind&) const = default;
};

} // namespace zentrova
