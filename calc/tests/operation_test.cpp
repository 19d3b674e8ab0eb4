/*
 * Checks a gear-hobbing operation's times, hob life, shift and cost against worked figures. A
 * request holds the fields as texts; ConvertOperation turns them into optional numbers or a list
 * of field errors, and CalcOperation or CalcOperationWithLos turns those into optional figures.
 * The second takes the Los of each cut as given, so most tests here run without the model that
 * supplies them, while a few start from a gear and go through it. Blank fields and figures that
 * cannot be formed come back in NotGiven, LeftOut and Issues, which the tests compare as exact,
 * ordered lists.
 */
#include "calc/operation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calc/machining_time.h"
#include "calc/model.h"
#include "calc/request.h"

using namespace calc;
using F = TOperationField;

namespace {

// The issue's worked case as texts with the decimal comma: helical, variant 1 for both cuts,
// k = 1, da0 = 80, b = 30, Lп = 5, roughing S = −2 at v = 60, finishing S = −1 at v = 80, h by
// default, Sr = 0,5, 20 mm each way per cut at R = 2000, p = 2, c = 5, Th = 0,5, 4 % each,
// Tпз = 30 for N = 100, i0 = 12, b1 = 100, t0s = 7,86, Kл = 4, Ns = 15, 60 000 and 3 000, 1 800
// an hour.
TOperationRequest WorkedRequest() {
  // The finishing variant, both overrun and depth defaults are exercised from here:
  // FinishingVariant, FinishingOverrun and PlungeDepth are not set at all. Filling one of them in
  // would change what WorkedCase and the defaults row prove. The n0 texts are unset too, since
  // both cuts take their speed from v and da0.
  TOperationRequest r;
  r.DecimalPoint = ',';
  r.Finishing = true;
  r.SpeedSource = {THobSpeedSource::CuttingSpeed, THobSpeedSource::CuttingSpeed};
  const std::pair<F, const char*> texts[] = {
      {F::FaceWidth, "30"},
      {F::Starts, "1"},
      {F::HobDiameter, "80"},
      {F::Blanks, "2"},
      {F::Spacer, "5"},
      {F::RoughingVariant, "1"},
      {F::RoughingFeed, "-2"},
      {F::RoughingOverrun, "5"},
      {F::RoughingCuttingSpeed, "60"},
      {F::RoughingApproach, "20"},
      {F::RoughingReturn, "20"},
      {F::FinishingFeed, "-1"},
      {F::FinishingCuttingSpeed, "80"},
      {F::FinishingApproach, "20"},
      {F::FinishingReturn, "20"},
      {F::RadialFeed, "0,5"},
      {F::RapidRate, "2000"},
      {F::HandlingTime, "0,5"},
      {F::ServicingAllowance, "4"},
      {F::RestAllowance, "4"},
      {F::SetupTime, "30"},
      {F::BatchSize, "100"},
      {F::Gashes, "12"},
      {F::ShiftLength, "100"},
      {F::AxialPitch, "7,86"},
      {F::ToolLife, "4"},
      {F::Sharpenings, "15"},
      {F::HobPrice, "60000"},
      {F::SharpeningCost, "3000"},
      {F::MachineRate, "1800"},
  };
  for (const auto& [field, text] : texts) r.Text(field) = text;
  return r;
}

// z = 40, m = 2,5, β1 = 15°30', with the Los the model gives each cut for them.
const TOperationGear kWorkedGear = {gtHelical, 40, 2.5, 15.5};
// Index 0 is the roughing cut and index 1 the finishing cut, the same order as Cuts in the result
// and SpeedSource in the request.
const std::array<TCutLos, kCutCount> kWorkedLos = {TCutLos{TFaultKind::None, 5.9055},
                                                   TCutLos{TFaultKind::None, 6.88975}};

// A failed conversion is recorded with EXPECT, because ASSERT returns without a value and cannot
// be used in a function that returns one. The caller therefore goes on with whatever Input holds.
// The gear type passed here must agree with the one used in the calculation, as it decides which
// variants are accepted.
TOperationInput Converted(const TOperationRequest& request, TGearType gear = gtHelical) {
  const TOperationInputs inputs = ConvertOperation(request, gear);
  EXPECT_TRUE(inputs.Succeeded());
  return inputs.Input;
}

// Starts from a fresh request on each call, so a change made by one test cannot reach another, and
// applies the change before conversion, while the fields are still texts. The Los stay those of
// kWorkedLos whatever the change does to a variant.
TOperationResult Worked(const std::function<void(TOperationRequest&)>& change = {}) {
  TOperationRequest request = WorkedRequest();
  if (change) change(request);
  return CalcOperationWithLos(kWorkedGear, Converted(request), kWorkedLos);
}

// A figure to the given decimals, as the worked case shows it.
std::string Digits(const std::optional<double>& value, int decimals) {
  // A missing figure becomes a dash, which matches none of the expected texts, so its row fails by
  // name instead of dereferencing an empty optional.
  if (!value) return "—";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, *value);
  return text;
}

// Compares doubles more strictly than ==: 0.0 and -0.0 are equal as numbers but differ in the sign
// bit, which InputRules relies on. Copying the bytes avoids reading a double through a pointer to
// another type.
uint64_t Bits(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// Returns a reference into r, so the result must be held in a variable for as long as the cut is
// used; a reference kept from a temporary result would dangle.
const TCutResult& Rough(const TOperationResult& r) {
  return r.Cuts[0];
}
const TCutResult& Finish(const TOperationResult& r) {
  return r.Cuts[1];
}

}  // namespace

// The worked case to the digits it gives, with each cut's Los as the model gives it for
// m = 2,5 and β1 = 15°30'.
TEST(Operation, WorkedCase) {
  // The chain for roughing: n0 = 1000·60/(π·80) = 238.7324, L = 2·30 + 5 + 5.9055 + 5 = 75.9055, T
  // = 40·75.9055/(238.7324·1·2) = 6.3590. With finishing at 9.6623 and the plunge at 1.8850, the
  // stack takes 17.906, or 8.9531 for each of its two blanks.
  const TOperationResult r = Worked();
  EXPECT_TRUE(r.NotGiven.empty());
  EXPECT_TRUE(r.LeftOut.empty());
  EXPECT_TRUE(r.Issues.empty());
  // The rounded n0 rows, 239 and 318, only show the display: the times follow from the unrounded
  // speeds. The life is the reverse, as 490.397 is floored to 490 before it is used: the shift is
  // 100/490 = 0.2041 and the hob cost (60000 + 15·3000)/(16·490) = 13.39.
  const struct {
    const char* name;
    std::optional<double> value;
    int decimals;
    const char* shown;
  } rows[] = {
      {"Los 1", Rough(r).Los, 5, "5.90550"},
      {"Los 2", Finish(r).Los, 5, "6.88975"},
      {"n0 1", Rough(r).HobSpeed, 4, "238.7324"},
      {"n0 2", Finish(r).HobSpeed, 4, "318.3099"},
      {"n0 1 whole", Rough(r).HobSpeed, 0, "239"},
      {"n0 2 whole", Finish(r).HobSpeed, 0, "318"},
      {"L 1", Rough(r).Stroke, 5, "75.90550"},
      {"L 2", Finish(r).Stroke, 5, "76.88975"},
      {"T 1", Rough(r).Time, 4, "6.3590"},
      {"T 2", Finish(r).Time, 4, "9.6623"},
      {"h", r.PlungeDepth, 3, "5.625"},
      {"Tr", r.PlungeTime, 4, "1.8850"},
      {"To", r.MachiningTime, 4, "8.9531"},
      {"Tv", r.AuxiliaryTime, 2, "0.52"},
      {"Top", r.OperatingTime, 4, "9.4731"},
      {"Tsht", r.PieceTime, 4, "10.2310"},
      {"Tshtk", r.PieceSetupTime, 4, "10.5310"},
      {"q", r.PartsPerSharpening, 0, "490"},
      {"q before floor", r.PartsQuotient, 3, "490.397"},
      {"shift", r.ShiftPerPart, 4, "0.2041"},
      {"shift stack", r.ShiftPerStack, 4, "0.4082"},
      {"hob", r.HobCost, 2, "13.39"},
      {"machine", r.MachineCost, 2, "315.93"},
      {"cost", r.OperationCost, 2, "329.32"},
  };
  // Comparing texts pins each figure to exactly the decimals shown, with no tolerance to choose
  // per row.
  for (const auto& row : rows) EXPECT_EQ(Digits(row.value, row.decimals), row.shown) << row.name;
  EXPECT_TRUE(r.PlungeDepthDefault);
  EXPECT_TRUE(Rough(r).FeedSignMatches);
  EXPECT_EQ(Rough(r).VariantNo, 1);
  EXPECT_EQ(Finish(r).VariantNo, 1);  // the roughing cut's
}

// The worked case end to end, from the gear's texts as a drawing gives them (m = 2,5,
// β1 = 15°30'): the model's Los for each cut and every figure after it are the bits of the
// case worked with those Los.
TEST(Operation, WorkedCaseFromTheGearTexts) {
  // Three spellings of one angle, 15 + 30/60 = 15.5, which must lead to the same figures.
  for (const char* helix : {"15°30'", "15,5", "15:30"}) {
    TCalcRequest gear;
    gear.GearIndex = 1;
    gear.TeethText = "40";
    gear.HelixAngleText = helix;
    gear.ModuleText = "2,5";
    gear.DecimalPoint = ',';
    const TConversion plunge = ConvertRequest(gear, TConvertedTexts::GearData);
    ASSERT_TRUE(plunge.Succeeded()) << helix;
    // Here CalcOperation obtains the Los from the converted gear, while the second result is fed
    // the constants. Equal bits below thus show both that the constants are the model's values and
    // that the two entry points share the later arithmetic.
    const TOperationResult r = CalcOperation(gtHelical, plunge.Input, Converted(WorkedRequest()));
    const TOperationResult seam = Worked();
    ASSERT_TRUE(Rough(r).Los && Finish(r).Los) << helix;
    EXPECT_EQ(Digits(Rough(r).Los, 5), "5.90550") << helix;
    EXPECT_EQ(Digits(Finish(r).Los, 5), "6.88975") << helix;
    // Each entry pairs the figure from the texts with the same figure from the given Los; only the
    // first label is printed, so the second is left empty.
    const std::pair<const char*, std::optional<double>> figures[][2] = {
        {{"Los 1", Rough(r).Los}, {"", Rough(seam).Los}},
        {{"Los 2", Finish(r).Los}, {"", Finish(seam).Los}},
        {{"T 1", Rough(r).Time}, {"", Rough(seam).Time}},
        {{"T 2", Finish(r).Time}, {"", Finish(seam).Time}},
        {{"h", r.PlungeDepth}, {"", seam.PlungeDepth}},
        {{"Tpc", r.PieceSetupTime}, {"", seam.PieceSetupTime}},
        {{"q", r.PartsQuotient}, {"", seam.PartsQuotient}},
        {{"cost", r.OperationCost}, {"", seam.OperationCost}},
    };
    for (const auto& [got, want] : figures) {
      // Both optionals must hold a value before they are dereferenced; two empty ones would
      // otherwise pass for a match.
      ASSERT_TRUE(got.second && want.second) << got.first;
      EXPECT_EQ(Bits(*got.second), Bits(*want.second)) << got.first << " " << helix;
    }
  }
}

// A whole-number case end to end, from the texts through the model, worked by hand: spur,
// z = 40, m = 2, variant 11 (Los = (−14/40 + 3.86)·2 = 7.02) roughing at S = 1, n0 = 100 and
// variant 33 (Los = (0.0014·40 + 3.23)·2 = 6.572) finishing at S = 0,5, n0 = 200; k = 2, p = 3
// blanks of b = 20 with c = 4, Lп = 3 for both; h = 2.25·2 = 4.5 at Sr = 0.1.
TEST(Operation, WholeNumberCaseByHand) {
  // DecimalPoint and SpeedSource keep their defaults here, so the texts use a point and the speeds
  // are read from the n0 fields. No hob diameter is given, and NotGiven must still come out empty,
  // since da0 is only needed to get n0 from v.
  TOperationRequest r;
  r.Finishing = true;
  const std::pair<F, const char*> texts[] = {
      {F::FaceWidth, "20"},
      {F::Starts, "2"},
      {F::Blanks, "3"},
      {F::Spacer, "4"},
      {F::RoughingVariant, "11"},
      {F::RoughingFeed, "1"},
      {F::RoughingOverrun, "3"},
      {F::RoughingHobSpeed, "100"},
      {F::RoughingApproach, "100"},
      {F::RoughingReturn, "50"},
      {F::FinishingVariant, "33"},
      {F::FinishingFeed, "0.5"},
      {F::FinishingHobSpeed, "200"},
      {F::FinishingApproach, "30"},
      {F::FinishingReturn, "20"},
      {F::RadialFeed, "0.1"},
      {F::RapidRate, "1000"},
      {F::HandlingTime, "1"},
      {F::ServicingAllowance, "5"},
      {F::RestAllowance, "5"},
      {F::SetupTime, "60"},
      {F::BatchSize, "50"},
      {F::Gashes, "10"},
      {F::ShiftLength, "90"},
      {F::AxialPitch, "6"},
      {F::ToolLife, "2"},
      {F::Sharpenings, "10"},
      {F::HobPrice, "30000"},
      {F::SharpeningCost, "1500"},
      {F::MachineRate, "1200"},
  };
  for (const auto& [field, text] : texts) r.Text(field) = text;
  TPlungeInput gear;
  gear.Teeth = 40;
  gear.Module = 2;
  gear.HelixAngle = 0;
  const TOperationResult o = CalcOperation(gtSpur, gear, Converted(r, gtSpur));
  EXPECT_TRUE(o.NotGiven.empty());
  EXPECT_TRUE(o.Issues.empty());
  // The expected values are written as the hand calculation goes, not copied from output. The
  // stack time is 15.604 + 15.5144 + 9 = 40.1184, shared by three blanks; the allowances of 5 %
  // each give the factor 1.1, the set-up share is 60/50 = 1.2, and 1200 an hour is 20 a minute.
  const struct {
    const char* name;
    std::optional<double> value;
    double byHand;
  } rows[] = {
      {"Los 1", Rough(o).Los, 7.02},
      {"Los 2", Finish(o).Los, 6.572},
      // L = 3·20 + 2·4 + Los + 3.
      {"L 1", Rough(o).Stroke, 78.02},
      {"L 2", Finish(o).Stroke, 77.572},
      // 40·78.02/(100·2·1), 40·77.572/(200·2·0.5).
      {"T 1", Rough(o).Time, 15.604},
      {"T 2", Finish(o).Time, 15.5144},
      {"h", o.PlungeDepth, 4.5},
      {"Tr", o.PlungeTime, 9},  // 40·4.5/(100·2·0.1)
      {"To", o.MachiningTime, 40.1184 / 3},
      // (150 + 50)/1000 per stack, a third of it per piece, and 1 min handling.
      {"rapids 1", Rough(o).Rapids, 0.15},
      {"rapids 2", Finish(o).Rapids, 0.05},
      {"rapids", o.RapidsPerStack, 0.2},
      {"Tv", o.AuxiliaryTime, 1 + 0.2 / 3},
      {"Top", o.OperatingTime, 40.1184 / 3 + 1 + 0.2 / 3},
      {"Tsht", o.PieceTime, (40.1184 / 3 + 1 + 0.2 / 3) * 1.1},
      {"Tshtk", o.PieceSetupTime, (40.1184 / 3 + 1 + 0.2 / 3) * 1.1 + 1.2},
      // 2·1000·10·cos 0·90/(40·20·6) = 375 exactly.
      {"q", o.PartsPerSharpening, 375},
      {"shift", o.ShiftPerPart, 0.24},
      {"shift stack", o.ShiftPerStack, 0.72},
      {"hob", o.HobCost, 45000.0 / 4125},  // (30000 + 10·1500)/(11·375)
      {"machine", o.MachineCost, ((40.1184 / 3 + 1 + 0.2 / 3) * 1.1 + 1.2) * 20},
      {"cost", o.OperationCost, 45000.0 / 4125 + ((40.1184 / 3 + 1 + 0.2 / 3) * 1.1 + 1.2) * 20},
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(row.value) << row.name;
    // The tolerance is relative, since the decimals written by hand and the computed sums may
    // round differently in their last bits.
    EXPECT_NEAR(*row.value, row.byHand, 1e-9 * std::fabs(row.byHand)) << row.name;
  }
  // The quotient has to be exact, not just near: a result a single bit below 375 would be floored
  // to 374 parts and move the shift and the hob cost with it.
  EXPECT_EQ(o.PartsQuotient, 375.0);
  EXPECT_TRUE(o.PlungeDepthDefault);
}

// One cut, p = 1, neither plunge nor rapids: the bits of today's single-cut time, whichever
// way n0 is given, with the spacer given or not.
TEST(Operation, OneCutGivesTheSingleCutTime) {
  // A row gives either n0, or v with d; an empty n0 selects the cutting speed. The second row by
  // hand: L = 1·40 + 0·7 + 6 + 4 = 50 and T = 30·50/(200·2·1.5) = 2.5, so its spacer of 7 must
  // have no effect.
  struct Row {
    int32_t z;
    const char *b, *overrun, *k, *n0, *v, *d, *spacer;
    double feed, los;
  };
  const Row rows[] = {
      {40, "30", "5", "1", "", "60", "80", "", -2, 10.7},
      {30, "40", "4", "2", "200", "", "", "7", -1.5, 6},
      {17, "12.5", "1.75", "3", "", "25", "100", "0", 0.8, 2.25},
      {101, "33.3", "0.1", "1", "317.7", "", "", "", 1.3, 7.123456789},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.b);
    TOperationRequest r;
    const bool direct = *row.n0 != 0;
    r.SpeedSource[0] = direct ? THobSpeedSource::HobSpeed : THobSpeedSource::CuttingSpeed;
    r.Text(F::FaceWidth) = row.b;
    r.Text(F::RoughingOverrun) = row.overrun;
    r.Text(F::Starts) = row.k;
    r.Text(F::RoughingHobSpeed) = row.n0;
    r.Text(F::RoughingCuttingSpeed) = row.v;
    r.Text(F::HobDiameter) = row.d;
    r.Text(F::Blanks) = "1";
    r.Text(F::Spacer) = row.spacer;
    r.Text(F::RoughingVariant) = "1";
    // std::to_string writes six decimals, enough for the feeds in this table; a feed with more
    // would be rounded here.
    r.Text(F::RoughingFeed) = std::to_string(row.feed);
    const TOperationInput in = Converted(r);

    // The same texts go through the single-cut conversion, so that any difference in the bits
    // comes from the operation's own path.
    TTimeRequest today;
    today.FaceWidthText = row.b;
    today.OverrunText = row.overrun;
    today.StartsText = row.k;
    today.SpeedSource = r.SpeedSource[0];
    today.HobSpeedText = row.n0;
    today.CuttingSpeedText = row.v;
    today.HobDiameterText = row.d;
    const TTimeInputs time = ConvertTimeInputs(today);
    ASSERT_TRUE(time.Succeeded());
    // The feed is read back from the converted input, so both calculations start from the same
    // double and not from two readings of it.
    const double feed = *in.Value(F::RoughingFeed);
    const TMachiningTime expected = CalcMachiningTime(time.Input, row.z, feed, row.los);

    // Finishing is left off, so the second cut's Los is an empty placeholder and that cut must
    // come back as not On.
    const TOperationResult o = CalcOperationWithLos({gtHelical, row.z, 2, 15}, in,
                                                    {TCutLos{TFaultKind::None, row.los}, {}});
    ASSERT_TRUE(Rough(o).Time && o.MachiningTime);
    EXPECT_EQ(Bits(*Rough(o).Stroke), Bits(expected.Stroke));
    EXPECT_EQ(Bits(*Rough(o).HobSpeed), Bits(time.Input.HobSpeed));
    EXPECT_EQ(Bits(*Rough(o).Time), Bits(expected.Time));
    // With one blank and no plunge, the machining time is the cut's time divided by 1, which
    // changes no bit.
    EXPECT_EQ(Bits(*o.MachiningTime), Bits(expected.Time));
    EXPECT_FALSE(Finish(o).On);
  }
}

// Every rule of the inputs, with the reason it gives; a blank text is no error, and a field the
// request does not read is not checked.
TEST(Operation, InputRules) {
  using C = TOperationErrorCode;
  // For a refused text the code is set and value is unused; for an accepted one value is the
  // number expected, down to the sign of zero.
  struct Row {
    F field;
    const char* text;
    std::optional<C> code;  // nullopt: accepted
    double value = 0;
  };
  // The request reads numbers with a decimal comma, which is why 30.5 is refused while 6,2 is
  // accepted. Two rows differ on minus zero: the spacer's becomes plain 0, whereas the feed keeps
  // its sign as -0.0. 1e999 is well formed but above the largest double, about 1.8e308, so it is
  // TooLarge and not NotANumber.
  const Row rows[] = {
      {F::Blanks, "0", C::LessThanOne},
      {F::Blanks, "1,5", C::NotWhole},
      {F::Blanks, "1", std::nullopt, 1},
      {F::Blanks, "$3", std::nullopt, 3},
      {F::Spacer, "-1", C::Negative},
      {F::Spacer, "-0", std::nullopt, 0},
      {F::Spacer, "0", std::nullopt, 0},
      {F::PlungeDepth, "0", C::NotPositive},
      {F::PlungeDepth, "6,2", std::nullopt, 6.2},
      {F::RadialFeed, "-0,5", C::NotPositive},
      {F::RapidRate, "0", C::NotPositive},
      {F::RoughingApproach, "-1", C::Negative},
      {F::FinishingReturn, "-0,1", C::Negative},
      {F::RoughingReturn, "0", std::nullopt, 0},
      {F::HandlingTime, "-0,1", C::Negative},
      {F::SetupTime, "-5", C::Negative},
      {F::ServicingAllowance, "-1", C::Negative},
      {F::RestAllowance, "0", std::nullopt, 0},
      {F::BatchSize, "0", C::LessThanOne},
      {F::BatchSize, "2,5", C::NotWhole},
      {F::Gashes, "0", C::LessThanOne},
      {F::ShiftLength, "0", C::NotPositive},
      {F::AxialPitch, "-7", C::NotPositive},
      {F::ToolLife, "0", C::NotPositive},
      {F::Sharpenings, "-1", C::Negative},
      {F::Sharpenings, "0", std::nullopt, 0},
      {F::Sharpenings, "1,5", C::NotWhole},
      {F::HobPrice, "-1", C::Negative},
      {F::SharpeningCost, "-0,01", C::Negative},
      {F::MachineRate, "-1", C::Negative},
      {F::MachineRate, "0", std::nullopt, 0},
      {F::FaceWidth, "abc", C::NotANumber},
      {F::FaceWidth, "30.5", C::NotANumber},
      {F::RoughingFeed, "1e999", C::TooLarge},
      {F::RoughingFeed, "-0", std::nullopt, -0.0},
      {F::FinishingFeed, "+2,5", std::nullopt, 2.5},
      {F::RoughingVariant, "9", C::NotAVariant},
      {F::FinishingVariant, "x", C::NotWhole},
      {F::FinishingVariant, "88", std::nullopt, 88},
      {F::Starts, "0", C::LessThanOne},
      {F::RoughingCuttingSpeed, "0", C::NotPositive},
      {F::HobDiameter, "-80", C::NotPositive},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " in field " + std::to_string(size_t(row.field)));
    // One field at a time is changed in a request that otherwise converts, so the single error
    // expected can only come from that field. This also shows that a bad v or da0 does not add a
    // second error about the n0 derived from it.
    TOperationRequest r = WorkedRequest();
    r.Text(row.field) = row.text;
    const TOperationInputs in = ConvertOperation(r, gtHelical);
    if (row.code) {
      // ASSERT stops here on a wrong count, because the next line reads Errors[0].
      ASSERT_EQ(in.Errors.size(), 1u);
      EXPECT_EQ(in.Errors[0], (TOperationFieldError{row.field, *row.code, ','}));
      // A refused field holds no value, so a bad text cannot reach the calculation as a number.
      EXPECT_FALSE(in.Input.Value(row.field));
    } else {
      EXPECT_TRUE(in.Succeeded());
      ASSERT_TRUE(in.Input.Value(row.field));
      EXPECT_EQ(Bits(*in.Input.Value(row.field)), Bits(row.value));
    }
  }
  // A spur gear has no variant 5.
  TOperationRequest spur = WorkedRequest();
  // The same request is converted for both gear types: which variants exist depends on the gear,
  // not on the text alone.
  spur.Text(F::RoughingVariant) = "5";
  EXPECT_EQ(ConvertOperation(spur, gtSpur).Errors,
            (std::vector<TOperationFieldError>{{F::RoughingVariant, C::NotAVariant, ','}}));
  EXPECT_TRUE(ConvertOperation(spur, gtHelical).Succeeded());

  // v and da0 each usable, their n0 not: the error stands on the cut's cutting speed, in the
  // order of the fields.
  TOperationRequest far = WorkedRequest();
  // With da0 = 1e-300, roughing at v = 60 gives n0 of about 1.9e304, still a finite double, while
  // finishing at v = 1e300 would need about 3e602. Only the finishing cut is therefore in error.
  far.Text(F::HobDiameter) = "1e-300";
  far.Text(F::FinishingCuttingSpeed) = "1e300";
  // Set last but expected first, which shows that the errors follow the order of the fields and
  // not the order of discovery.
  far.Text(F::Blanks) = "0";
  EXPECT_EQ(ConvertOperation(far, gtHelical).Errors,
            (std::vector<TOperationFieldError>{
                {F::Blanks, C::LessThanOne, ','},
                {F::FinishingCuttingSpeed, C::HobSpeedOutOfRange, ','},
            }));

  // Blank texts are no errors; fields the request does not read are not checked.
  TOperationRequest unread = WorkedRequest();
  // Turning finishing off makes its fields unread, and the roughing n0 is unread because that cut
  // still takes its speed from v. An invalid text in any of them must go unnoticed.
  unread.Finishing = false;
  for (const F field : {F::FinishingFeed, F::FinishingVariant, F::RoughingHobSpeed})
    unread.Text(field) = "?";
  // A text of spaces alone counts as blank: no error and no value.
  unread.Text(F::ToolLife) = "   ";
  const TOperationInputs read = ConvertOperation(unread, gtHelical);
  EXPECT_TRUE(read.Succeeded());
  EXPECT_FALSE(read.Input.Value(F::ToolLife));
  // The text 80 is still there, but an unread field yields no value even when its text is valid.
  EXPECT_FALSE(read.Input.Value(F::FinishingCuttingSpeed));
  // Switching the source swaps which fields are read: da0 may now be invalid, while the n0 text,
  // which still held a question mark, has to be replaced by a number.
  unread.SpeedSource[0] = THobSpeedSource::HobSpeed;
  unread.Text(F::HobDiameter) = "?";
  unread.Text(F::RoughingHobSpeed) = "200";
  EXPECT_TRUE(ConvertOperation(unread, gtHelical).Succeeded());
}

// An empty field leaves out what needs it, never standing in as zero, and the result says
// which field and which term; the three defaults stand in for theirs.
TEST(Operation, EmptyFieldsLeaveTheirPartOut) {
  // The row checks below capture this result by reference, so it has to outlive the table.
  const TOperationResult full = Worked();
  using T = TOperationTerm;
  // blank lists the fields to clear in any order; notGiven and leftOut are compared in the order
  // the result reports them, as the row with both allowances shows by listing its blanks the other
  // way round.
  struct Row {
    const char* name;
    std::vector<F> blank;
    std::vector<F> notGiven;
    std::vector<T> leftOut;
    std::function<void(const TOperationResult&)> check;
  };
  // The checks use exact equality, so each expected expression has to keep the order of operations
  // of the calculation; a rearranged sum could differ in the last bit.
  const Row rows[] = {
      {"plunge",
       {F::RadialFeed},
       {F::RadialFeed},
       {T::Plunge},
       [&](const TOperationResult& r) {
         EXPECT_FALSE(r.PlungeTime);
         // The plunge is dropped from the sum while the two cuts still count: (6.3590 + 9.6623)/2,
         // about 8.011 in place of 8.9531.
         EXPECT_EQ(*r.MachiningTime, (*Rough(full).Time + *Finish(full).Time) / 2);
       }},
      {"an allowance",
       {F::RestAllowance},
       {F::RestAllowance},
       {T::RestAllowance},
       [&](const TOperationResult& r) {
         EXPECT_EQ(*r.PieceTime, *full.OperatingTime * (1 + 4.0 / 100));
       }},
      {"both allowances",
       {F::RestAllowance, F::ServicingAllowance},
       {F::ServicingAllowance, F::RestAllowance},
       {T::ServicingAllowance, T::RestAllowance},
       [&](const TOperationResult& r) { EXPECT_EQ(*r.PieceTime, *full.OperatingTime); }},
      {"set-up share",
       {F::BatchSize},
       {F::BatchSize},
       {T::SetupShare},
       [&](const TOperationResult& r) { EXPECT_EQ(*r.PieceSetupTime, *full.PieceTime); }},
      {"handling",
       {F::HandlingTime},
       {F::HandlingTime},
       {T::Handling},
       [&](const TOperationResult& r) { EXPECT_EQ(*r.AuxiliaryTime, 0.04 / 2); }},
      {"rapid rate",
       {F::RapidRate},
       {F::RapidRate},
       {T::RoughingRapids, T::FinishingRapids},
       [&](const TOperationResult& r) {
         // Without a rate no cut has rapids, so the stack's total is absent and not zero, and the
         // auxiliary time is the handling alone.
         EXPECT_FALSE(r.RapidsPerStack);
         EXPECT_EQ(*r.AuxiliaryTime, 0.5);
       }},
      {"one return",
       {F::FinishingReturn},
       {F::FinishingReturn},
       {T::FinishingRapids},
       [&](const TOperationResult& r) { EXPECT_EQ(*r.RapidsPerStack, 0.02); }},
      {"handling and rapids",
       {F::HandlingTime, F::RapidRate},
       {F::RapidRate, F::HandlingTime},
       {T::RoughingRapids, T::FinishingRapids, T::Handling},
       [&](const TOperationResult& r) {
         // With both of its parts missing the auxiliary time itself is absent, yet the operating
         // time still stands, equal to the machining time.
         EXPECT_FALSE(r.AuxiliaryTime);
         EXPECT_EQ(*r.OperatingTime, *full.MachiningTime);
       }},
      {"tool life",
       {F::ToolLife},
       {F::ToolLife},
       {T::HobCost},
       [&](const TOperationResult& r) {
         EXPECT_FALSE(r.PartsPerSharpening || r.ShiftPerPart || r.ShiftPerStack || r.HobCost);
         EXPECT_EQ(*r.OperationCost, *full.MachineCost);
       }},
      {"rate",
       {F::MachineRate},
       {F::MachineRate},
       {T::MachineCost},
       [&](const TOperationResult& r) { EXPECT_EQ(*r.OperationCost, *full.HobCost); }},
      {"both costs",
       {F::MachineRate, F::HobPrice},
       {F::HobPrice, F::MachineRate},
       {T::HobCost, T::MachineCost},
       [&](const TOperationResult& r) {
         // The price only enters the cost: the shift depends on the hob's life and must not
         // change.
         EXPECT_FALSE(r.OperationCost);
         EXPECT_EQ(r.ShiftPerPart, full.ShiftPerPart);
       }},
      {"roughing feed",
       {F::RoughingFeed},
       {F::RoughingFeed},
       {T::MachineCost},
       [&](const TOperationResult& r) {
         // A cut that is on but lacks its time withholds the whole machining time, since a sum of
         // the remaining parts would look complete and be too small. What does not need the
         // roughing feed stays: the finishing cut, the plunge, which uses the radial feed, and the
         // hob's cost.
         EXPECT_FALSE(Rough(r).Los || Rough(r).Stroke || Rough(r).Time);
         EXPECT_TRUE(Finish(r).Time);
         EXPECT_FALSE(r.MachiningTime || r.OperatingTime || r.PieceSetupTime || r.MachineCost);
         EXPECT_EQ(r.OperationCost, full.HobCost);
         EXPECT_EQ(r.PlungeTime, full.PlungeTime);
       }},
      {"face width",
       {F::FaceWidth},
       {F::FaceWidth},
       {T::HobCost, T::MachineCost},
       [&](const TOperationResult& r) {
         EXPECT_FALSE(Rough(r).Stroke || Finish(r).Stroke || r.PartsPerSharpening);
         EXPECT_TRUE(Rough(r).Los && r.PlungeTime);
       }},
      {"finishing speed",
       {F::FinishingCuttingSpeed},
       {F::FinishingCuttingSpeed},
       {T::MachineCost},
       [&](const TOperationResult& r) {
         // The stroke is pure geometry and survives; only the time needs the hob speed.
         EXPECT_TRUE(Finish(r).Stroke);
         EXPECT_FALSE(Finish(r).Time || r.MachiningTime);
       }},
      // With one blank the spacer is not needed; with two it is.
      {"spacer",
       {F::Spacer},
       {F::Spacer},
       {T::MachineCost},
       [&](const TOperationResult& r) { EXPECT_FALSE(Rough(r).Stroke); }},
      // The defaults: the roughing cut's variant and overtravel, h = 2.25·m.
      {"defaults",
       {F::FinishingVariant, F::FinishingOverrun, F::PlungeDepth},
       {},
       {},
       [&](const TOperationResult& r) {
         // These fields are already unset in the worked request, so the row confirms that clearing
         // them reports nothing as missing.
         EXPECT_EQ(Finish(r).Stroke, Finish(full).Stroke);
         EXPECT_EQ(r.PlungeDepth, 5.625);
       }},
      {"roughing defaults",
       {F::RoughingVariant, F::RoughingOverrun},
       {F::RoughingVariant, F::RoughingOverrun},
       {T::MachineCost},
       [&](const TOperationResult& r) {
         // The finishing variant falls back on the roughing one, so a blank roughing field is
         // missing for both cuts.
         EXPECT_FALSE(Rough(r).VariantNo || Finish(r).VariantNo || Finish(r).Stroke);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The edit runs inside the call, so capturing the row by reference is enough.
    const TOperationResult r = Worked([&](TOperationRequest& request) {
      for (const F field : row.blank) request.Text(field) = "";
    });
    EXPECT_EQ(r.NotGiven, row.notGiven);
    EXPECT_EQ(r.LeftOut, row.leftOut);
    EXPECT_TRUE(r.Issues.empty());
    row.check(r);
  }
  // One blank: no spacer is needed.
  const TOperationResult one = Worked([](TOperationRequest& r) {
    r.Text(F::Blanks) = "1";
    r.Text(F::Spacer) = "";
  });
  EXPECT_TRUE(one.NotGiven.empty());
  EXPECT_EQ(*Rough(one).Stroke, 30 + 5.9055 + 5);
  // A given h is used.
  const TOperationResult h = Worked([](TOperationRequest& r) { r.Text(F::PlungeDepth) = "4"; });
  EXPECT_FALSE(h.PlungeDepthDefault);
  // A depth of 4 in place of the default 5.625 gives 40·4/(238.7324·1·0.5), about 1.340 min. The
  // plunge runs at the roughing cut's hob speed.
  EXPECT_EQ(*h.PlungeTime, 40 * 4.0 / (*Rough(h).HobSpeed * 1 * 0.5));
}

// The feed sign of each cut against its variant's direction, as the table of all variants has
// it: a mismatch is shown, not refused.
TEST(Operation, FeedSignOfEachCut) {
  struct Row {
    TGearType gear;
    const char *rough, *roughFeed, *finish, *finishFeed;
    bool roughMatches, finishMatches;
  };
  // The direction belongs to the variant and the gear type together: variant 1 agrees with a
  // negative feed on a helical gear and with a positive one on a spur gear. An empty finishing
  // variant is judged as the roughing cut's.
  const Row rows[] = {
      {gtHelical, "1", "-2", "", "-1", true, true},
      {gtHelical, "1", "2", "", "-1", false, true},
      {gtHelical, "1", "-2", "5", "-1", true, false},  // 5 is climb hobbing: +S
      {gtHelical, "5", "2", "11", "1", true, true},
      {gtHelical, "1", "-0", "55", "1", true, false},  // S = 0 agrees with either
      {gtSpur, "1", "2", "3", "-1", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.rough) + row.roughFeed + " " + row.finish + row.finishFeed);
    TOperationRequest r = WorkedRequest();
    r.Text(F::RoughingVariant) = row.rough;
    r.Text(F::RoughingFeed) = row.roughFeed;
    r.Text(F::FinishingVariant) = row.finish;
    r.Text(F::FinishingFeed) = row.finishFeed;
    TOperationGear gear = kWorkedGear;
    // The type is set in the gear and passed to the conversion as well; the two have to agree for
    // each row.
    gear.GearType = row.gear;
    const TOperationResult o = CalcOperationWithLos(gear, Converted(r, row.gear), kWorkedLos);
    EXPECT_EQ(Rough(o).FeedSignMatches, row.roughMatches);
    EXPECT_EQ(Finish(o).FeedSignMatches, row.finishMatches);
    EXPECT_TRUE(Rough(o).Los);  // still worked out
  }
}

// What stops a figure beside an empty field: the model's fault, z <= 0, S = 0, a hob life that
// is not defined or below one part, a figure beyond the doubles.
TEST(Operation, Issues) {
  using I = TOperationIssue;
  // The model divides by z = 0 in variant 11's formula: the cut keeps the fault's kind.
  TOperationRequest spur = WorkedRequest();
  // The two formulas react differently to z = 0: the one for variant 11 divides by z and faults,
  // the one for 33 multiplies by it and still gives a Los, so one run covers both a model fault
  // and a time fault.
  spur.Text(F::RoughingVariant) = "11";
  spur.Text(F::FinishingVariant) = "33";
  TPlungeInput zero;
  zero.Module = 2;
  const TOperationResult z0 = CalcOperation(gtSpur, zero, Converted(spur, gtSpur));
  EXPECT_EQ(Rough(z0).LosFault, TFaultKind::ZeroDivide);
  EXPECT_FALSE(Rough(z0).Los || Rough(z0).Stroke);
  EXPECT_EQ(Finish(z0).TimeFault, TTimeFault::Teeth);  // Los = 3.23·2 without z
  EXPECT_TRUE(Finish(z0).Stroke);
  EXPECT_FALSE(z0.PlungeTime || z0.MachiningTime || z0.PartsPerSharpening);
  // No teeth stop several figures at once, yet the issue is listed a single time.
  EXPECT_EQ(z0.Issues, std::vector<I>{I::TeethNotPositive});

  // A zero feed is a valid input that passes conversion; it is caught in the calculation, where
  // the time would divide by it.
  const TOperationResult s0 = Worked([](TOperationRequest& r) { r.Text(F::FinishingFeed) = "0"; });
  EXPECT_EQ(Finish(s0).TimeFault, TTimeFault::ZeroFeed);
  EXPECT_FALSE(Finish(s0).Time || s0.MachiningTime);

  TOperationGear right = kWorkedGear;
  // The hob's life has cos β1 as a factor, which is zero at 90°.
  right.HelixAngle = 90;
  const TOperationResult at90 = CalcOperationWithLos(right, Converted(WorkedRequest()), kWorkedLos);
  EXPECT_EQ(at90.Issues, std::vector<I>{I::HobLifeUndefined});
  EXPECT_FALSE(at90.PartsPerSharpening);
  EXPECT_EQ(at90.OperationCost, at90.MachineCost);
  // b = 0 makes the life divide by zero, but the stroke is still 5 + 5.9055 + 5 = 15.9055 for
  // roughing, so the times remain.
  const TOperationResult b0 = Worked([](TOperationRequest& r) { r.Text(F::FaceWidth) = "0"; });
  EXPECT_EQ(b0.Issues, std::vector<I>{I::HobLifeUndefined});
  EXPECT_TRUE(b0.MachiningTime);

  // The life is proportional to the tool life: 490.397·0.008/4 is about 0.98, which is floored to
  // 0. That zero is kept as a figure, while the shift and the hob cost, which would divide by it,
  // are withheld.
  const TOperationResult short_ =
      Worked([](TOperationRequest& r) { r.Text(F::ToolLife) = "0,008"; });
  EXPECT_EQ(short_.Issues, std::vector<I>{I::HobLifeBelowOnePart});
  EXPECT_EQ(short_.PartsPerSharpening, 0.0);
  EXPECT_FALSE(short_.ShiftPerPart || short_.ShiftPerStack || short_.HobCost);
  EXPECT_EQ(short_.LeftOut, std::vector<TOperationTerm>{TOperationTerm::HobCost});

  // Each price is a finite double, but 1e308 + 15·1e308 is not. The cost then falls back on the
  // machine's share, as it does for a blank price.
  const TOperationResult huge = Worked([](TOperationRequest& r) {
    r.Text(F::HobPrice) = "1e308";
    r.Text(F::SharpeningCost) = "1e308";
  });
  EXPECT_EQ(huge.Issues, std::vector<I>{I::Overflow});
  EXPECT_FALSE(huge.HobCost);
  EXPECT_EQ(huge.OperationCost, huge.MachineCost);
  // n0 comes to about 4e-307, still an acceptable speed, but the roughing time of about 3.8e309
  // and the plunge of about 1.1e309 exceed the largest double. Both overflow, and the issue is
  // reported once.
  const TOperationResult slow =
      Worked([](TOperationRequest& r) { r.Text(F::RoughingCuttingSpeed) = "1e-307"; });
  EXPECT_EQ(slow.Issues, std::vector<I>{I::Overflow});
  EXPECT_EQ(Rough(slow).TimeFault, TTimeFault::Overflow);
  EXPECT_FALSE(slow.MachiningTime || slow.PlungeTime);
}
