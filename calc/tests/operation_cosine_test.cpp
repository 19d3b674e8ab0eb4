#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "calc/cosine.h"
#include "calc/tests/test_scale.h"

using calc::CosDegrees;

namespace {

// The error of CosDegrees(x) in units in the last place of cos(x·π/180), computed at 256 bits.
double UlpError(double degrees) {
  mpfr_t exact, value, ulp;
  mpfr_inits2(256, exact, value, ulp, static_cast<mpfr_ptr>(nullptr));
  mpfr_const_pi(exact, MPFR_RNDN);
  mpfr_mul_d(exact, exact, degrees, MPFR_RNDN);
  mpfr_div_ui(exact, exact, 180, MPFR_RNDN);
  mpfr_cos(exact, exact, MPFR_RNDN);
  // The unit in the last place of the double nearest the exact value (2^-1074 at the least).
  const double nearest = mpfr_get_d(exact, MPFR_RNDN);
  int exponent = 0;
  std::frexp(nearest, &exponent);
  const int ulpExponent = nearest == 0 ? -1074 : std::max(exponent - 53, -1074);
  mpfr_set_ui_2exp(ulp, 1, ulpExponent, MPFR_RNDN);
  mpfr_set_d(value, CosDegrees(degrees), MPFR_RNDN);
  mpfr_sub(value, value, exact, MPFR_RNDN);
  mpfr_abs(value, value, MPFR_RNDN);
  mpfr_div(value, value, ulp, MPFR_RNDN);
  const double error = mpfr_get_d(value, MPFR_RNDN);
  mpfr_clears(exact, value, ulp, static_cast<mpfr_ptr>(nullptr));
  return error;
}

uint64_t Bits(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

}  // namespace

// Within one ulp of the exact cosine on a dense grid of 0..90° (every second of arc, which
// holds every angle a drawing gives in degrees, minutes and seconds) and at random angles; the
// evaluation reaches 0.55 ulp at the most, so a twentieth of an ulp above it shows a fault.
TEST(CosDegrees, WithinOneUlpOfMpfr) {
  double worst = 0, worstAt = 0;
  auto check = [&](double degrees) {
    const double error = UlpError(degrees);
    if (error > worst) worst = error, worstAt = degrees;
  };
  const int seconds = 90 * 3600 / (ScaledCount(90) < 90 ? 10 : 1);
  for (int s = 0; s < seconds; ++s) check(90.0 * s / seconds);  // cos 90° = 0: Reduction
  std::mt19937_64 random(29);
  std::uniform_real_distribution<double> angle(0.0, 90.0);
  for (int i = 0; i < ScaledCount(200000); ++i) check(angle(random));
  // Next to the ends of the two polynomials' ranges and to the right angle.
  for (int i = 0; i < 64; ++i) {
    check(i * 1e-12);
    check(45.0 - i * 1e-12);
    check(45.0 + i * 1e-12);
    check(std::nextafter(90.0, 0.0) - i * 1e-12);
  }
  EXPECT_LT(worst, 0.6) << "at " << worstAt << "°";
}

// Reduced exactly: whole turns, the sign and the quadrants give the same magnitude.
TEST(CosDegrees, Reduction) {
  // Angles whose 180 − a, 360 − a and a + 720 are exact.
  const double angles[] = {0.0, 0.25, 8.125, 15.5, 44.75, 45.0, 60.0, 89.5};
  for (const double a : angles) {
    SCOPED_TRACE(a);
    const double c = CosDegrees(a);
    EXPECT_EQ(Bits(CosDegrees(-a)), Bits(c));
    EXPECT_EQ(Bits(CosDegrees(a + 720.0)), Bits(c));
    EXPECT_EQ(Bits(CosDegrees(180.0 - a)), Bits(-c));
    EXPECT_EQ(Bits(CosDegrees(180.0 + a)), Bits(-c));
    EXPECT_EQ(Bits(CosDegrees(360.0 - a)), Bits(c));
    EXPECT_LE(UlpError(180.0 - a), 0.6);
  }
  EXPECT_EQ(CosDegrees(0.0), 1.0);
  EXPECT_EQ(CosDegrees(90.0), 0.0);
  EXPECT_EQ(CosDegrees(180.0), -1.0);
  EXPECT_EQ(CosDegrees(270.0), 0.0);
  EXPECT_TRUE(std::isnan(CosDegrees(NAN)));
  EXPECT_TRUE(std::isnan(CosDegrees(INFINITY)));
  EXPECT_TRUE(std::isnan(CosDegrees(-INFINITY)));
}

// The same bits in every build: fixed results for a table of angles, among them those of
// drawings in degrees and minutes.
TEST(CosDegrees, DeterminismRows) {
  struct Row {
    double degrees;
    uint64_t bits;
  };
  const Row rows[] = {
      {0x1p-1, 0x3fefffb02599c9cdu},                // 0.99996192306417131
      {0x1p+0, 0x3feffec097f5af8au},                // 0.99984769515639127
      {0x1.4p+2, 0x3fefe0d3b41815a2u},              // 0.99619469809174555
      {0x1.038091a2b3c4dp+3, 0x3fefae155b9a63a5u},  // 0.99000041857936039
      {0x1.4p+3, 0x3fef838b8c811c17u},              // 0.98480775301220802
      {0x1.fp+3, 0x3feed60f883ebe01u},              // 0.96363045320862295
      {0x1.4p+4, 0x3fee11f642522d1cu},              // 0.93969262078590843
      {0x1.68p+4, 0x3fed906bcf328d46u},             // 0.92387953251128674
      {0x1.ep+4, 0x3febb67ae8584caau},              // 0.8660254037844386
      {0x1.0ap+5, 0x3feac2db2f2ed685u},             // 0.83628615584775956
      {0x1.4p+5, 0x3fe8836fa2cf5039u},              // 0.76604444311897801
      {0x1.67ffff79c843p+5, 0x3fe6a09e6d1f6a25u},   // 0.70710679352788885
      {0x1.68p+5, 0x3fe6a09e667f3bcdu},             // 0.70710678118654757
      {0x1.6800008637bdp+5, 0x3fe6a09e5fdf0d72u},   // 0.70710676884520596
      {0x1.a4p+5, 0x3fe37af93f9513eau},             // 0.60876142900872066
      {0x1.ep+5, 0x3fe0000000000000u},              // 0.5
      {0x1.0ep+6, 0x3fd87de2a6aea963u},             // 0.38268343236508978
      {0x1.2cp+6, 0x3fd0907dc1930690u},             // 0.25881904510252074
      {0x1.4p+6, 0x3fc63a1a7e0b738au},              // 0.17364817766693036
      {0x1.54p+6, 0x3fb64fd6b8c28103u},             // 0.08715574274765818
      {0x1.64p+6, 0x3f91df0b2b89dd1eu},             // 0.017452406437283512
      {0x1.67ffe5c91d14ep+6, 0x3ebd4821ce92d6c3u},  // 1.7453292520513824e-06
      {0x1.ep+6, 0xbfe0000000000000u},              // -0.5
      {0x1.9p+7, 0xbfee11f642522d1cu},              // -0.93969262078590843
      {0x1.2cp+8, 0x3fe0000000000000u},             // 0.5
      {-0x1.fp+3, 0x3feed60f883ebe01u},             // 0.96363045320862295
  };
  for (const Row& row : rows) EXPECT_EQ(Bits(CosDegrees(row.degrees)), row.bits) << row.degrees;
}
