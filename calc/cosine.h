// The cosine of an angle in degrees, the same bits in every build: the C library's cos differs
// in its last bit between glibc, musl and the arm64 libraries, and the hob's life rounds a
// quotient with cos β1 down to whole parts.
#pragma once

namespace calc {

// cos(Degrees·π/180), within one unit in the last place of the exact value (0.55 at most
// against MPFR on every second of arc of 0..90°), from IEEE double + − × ÷ alone:
//   1. |Degrees| reduced exactly: fmod by 360, then into 0..90 by cos(360−x) = cos x,
//      cos(180−x) = −cos x (each subtraction is exact by Sterbenz's lemma);
//   2. from 45° on, cos x = sin(90° − x), the subtraction exact again, so that the argument in
//      radians stays at or below π/4;
//   3. the argument y in radians as a double-double: y·(π/180) with π/180 as two doubles, the
//      product's high part exact by Dekker's splitting;
//   4. the Taylor polynomial of cos (to r¹⁸) or sin (to r¹⁹) on that double-double, its first
//      terms summed with their rounding errors carried and the rest by Horner's rule.
// NaN and the infinities give NaN.
double CosDegrees(double Degrees);

}  // namespace calc
