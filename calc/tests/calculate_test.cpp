#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "calc/calc.h"
#include "point_guard.h"

using namespace calc;

namespace {

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameInput(const TPlungeInput& a, const TPlungeInput& b) {
  return a.Teeth == b.Teeth && a.HelixAngle.SameBits(b.HelixAngle) && a.Module.SameBits(b.Module) &&
         SameBits(a.Feed, b.Feed) && a.VariantNo == b.VariantNo;
}

}  // namespace

// Each way a request ends: the fault's kind, the field that stopped it, and the
// inputs converted up to that field. The request's separator is ','; the global one is '.',
// so a conversion that read the global would fail the feed rows.
TEST(Calculate, OutcomeOfEachEnding) {
  PointGuard global('.');
  struct Row {
    TCalcRequest request;
    TFaultKind fault;
    TInputField field;
    TPlungeInput input;
  };
  const Row rows[] = {
      {{1, " 40", "$F", "0x3", " +1,5e0 ", "0X21", ','},
       TFaultKind::None,
       TInputField::None,
       {40, 15, 3, 1.5, 33}},
      {{0, "abc", "0", "3", "1e400", "1", ','},
       TFaultKind::Input,
       TInputField::Teeth,
       {0, 0, 0, 0.0, 0}},
      {{0, "40", "", "3", "-1,5", "33", ','},
       TFaultKind::Input,
       TInputField::HelixAngle,
       {40, 0, 0, 0.0, 0}},
      {{0, "40", "7", "3.5", "-1,5", "33", ','},
       TFaultKind::Input,
       TInputField::Module,
       {40, 7, 0, 0.0, 0}},
      {{0, "40", "7", "3", "-1.5", "33", ','},
       TFaultKind::Input,
       TInputField::Feed,
       {40, 7, 3, 0.0, 0}},
      {{1, "40", "15", "3", "-1,5", "x", ','},
       TFaultKind::Input,
       TInputField::Variant,
       {40, 15, 3, -1.5, 0}},
      // Beyond the double range the feed is an arithmetic fault of its own field; beyond the
      // extended range it is an unusable text.
      {{0, "30", "0", "4", "1e400", "abc", ','},
       TFaultKind::Overflow,
       TInputField::Feed,
       {30, 0, 4, 0.0, 0}},
      {{0, "30", "0", "4", "1e4999", "1", ','},
       TFaultKind::Input,
       TInputField::Feed,
       {30, 0, 4, 0.0, 0}},
      // The model's faults name no field.
      {{0, "30", "0", "4", "1e160", "1", ','},
       TFaultKind::Overflow,
       TInputField::None,
       {30, 0, 4, 1e160, 1}},
      {{1, "0", "15", "3", "1", "55", ','},
       TFaultKind::ZeroDivide,
       TInputField::None,
       {0, 15, 3, 1.0, 55}},
      // An index other than 0 and 1 is a helical gear whose variant text is not read.
      {{2, "40", "15", "3", "-1,5", "not read", ','},
       TFaultKind::None,
       TInputField::None,
       {40, 15, 3, -1.5, 0}},
  };
  for (const Row& row : rows) {
    const TCalcRequest& r = row.request;
    SCOPED_TRACE(std::to_string(r.GearIndex) + " «" + r.TeethText + "» «" + r.HelixAngleText +
                 "» «" + r.ModuleText + "» «" + r.FeedText + "» «" + r.VariantText + "»");
    const TCalcOutcome out = Calculate(r);
    EXPECT_EQ(out.Fault, row.fault);
    EXPECT_EQ(out.Succeeded(), row.fault == TFaultKind::None);
    EXPECT_EQ(out.BadField, row.field);
    EXPECT_EQ(out.GearType, r.GearIndex == 0 ? gtSpur : gtHelical);
    EXPECT_TRUE(SameInput(out.Input, row.input)) << out.Input.Feed;
    if (out.Succeeded()) {
      EXPECT_TRUE(SameBits(out.Los, CalcPlungeLength(out.GearType, row.input)));
    }
  }
}

// A conversion reads the texts it is asked for, in the request's order and with its separator,
// and stops at the first unusable one as Calculate does; it never reads the variant text or
// runs the model. Each row is converted both ways: with the feed, and the whole numbers alone.
TEST(ConvertRequest, TheTextsAskedFor) {
  PointGuard global('.');
  using K = TFaultKind;
  using F = TInputField;
  struct Ending {
    TFaultKind fault;
    TInputField field;
    TPlungeInput input;
  };
  const struct {
    TCalcRequest request;
    Ending withFeed, wholeNumbers;
  } rows[] = {
      {{1, " 40", "$F", "0x3", " +1,5e0 ", "not read", ','},
       {K::None, F::None, {40, 15, 3, 1.5, 0}},
       {K::None, F::None, {40, 15, 3, 0.0, 0}}},
      {{0, "abc", "0", "3", "1e400", "1", ','},
       {K::Input, F::Teeth, {0, 0, 0, 0.0, 0}},
       {K::Input, F::Teeth, {0, 0, 0, 0.0, 0}}},
      {{0, "40", "7", "3.5", "-1,5", "33", ','},
       {K::Input, F::Module, {40, 7, 0, 0.0, 0}},
       {K::Input, F::Module, {40, 7, 0, 0.0, 0}}},
      // The feed's faults are the conversion's with the feed, and none without it.
      {{0, "40", "7", "3", "-1.5", "33", ','},
       {K::Input, F::Feed, {40, 7, 3, 0.0, 0}},
       {K::None, F::None, {40, 7, 3, 0.0, 0}}},
      {{0, "40", "7", "3", "", "33", ','},
       {K::Input, F::Feed, {40, 7, 3, 0.0, 0}},
       {K::None, F::None, {40, 7, 3, 0.0, 0}}},
      {{0, "30", "0", "4", "1e400", "abc", ','},
       {K::Overflow, F::Feed, {30, 0, 4, 0.0, 0}},
       {K::None, F::None, {30, 0, 4, 0.0, 0}}},
      // z = 0 divides by zero in variant 55, which is not evaluated.
      {{1, "0", "15", "3", "1", "55", ','},
       {K::None, F::None, {0, 15, 3, 1.0, 0}},
       {K::None, F::None, {0, 15, 3, 0.0, 0}}},
  };
  for (const auto& row : rows) {
    const TCalcRequest& r = row.request;
    SCOPED_TRACE("«" + r.TeethText + "» «" + r.HelixAngleText + "» «" + r.ModuleText + "» «" +
                 r.FeedText + "»");
    for (const auto& [texts, ending] : {std::pair{TConvertedTexts::GearDataAndFeed, row.withFeed},
                                        std::pair{TConvertedTexts::GearData, row.wholeNumbers}}) {
      const TConversion out = ConvertRequest(r, texts);
      EXPECT_EQ(out.Fault, ending.fault);
      EXPECT_EQ(out.Succeeded(), ending.fault == TFaultKind::None);
      EXPECT_EQ(out.BadField, ending.field);
      EXPECT_TRUE(SameInput(out.Input, ending.input)) << out.Input.Feed;
    }
    // Where the conversion with the feed stops, Calculate stops with the same ending.
    if (row.withFeed.fault == TFaultKind::None) continue;
    const TCalcOutcome calculated = Calculate(r);
    EXPECT_EQ(calculated.Fault, row.withFeed.fault);
    EXPECT_EQ(calculated.BadField, row.withFeed.field);
    EXPECT_TRUE(SameInput(calculated.Input, row.withFeed.input));
  }
}

// Why a refused text is unusable, for each field: blanks, a text that is no number of the
// field's kind, a whole number beyond the 32-bit range (hexadecimal beyond 8 digits, for m and
// beta1 digits beyond the extended range), a feed beyond the double range; the texts the fields
// accept at their limits give no reason.
TEST(Calculate, ReasonOfARefusedText) {
  PointGuard global('.');
  struct Row {
    TInputField field;
    std::string text;
    TInputReason reason;
  };
  const Row rows[] = {
      {TInputField::Teeth, "", TInputReason::Empty},
      {TInputField::Teeth, "   ", TInputReason::Empty},
      {TInputField::Teeth, "4O", TInputReason::NotWhole},
      {TInputField::Teeth, "40 ", TInputReason::NotWhole},  // no blank after the digits
      {TInputField::Teeth, "+", TInputReason::NotWhole},
      {TInputField::Teeth, "0x", TInputReason::NotWhole},
      {TInputField::Teeth, "2147483648", TInputReason::TooLarge},
      {TInputField::Teeth, "2147483647", TInputReason::None},
      // m and beta1 are decimal numbers with the request's separator, hexadecimal whole numbers
      // of up to 8 digits, and for beta1 degrees and minutes.
      {TInputField::HelixAngle, "1,5", TInputReason::None},
      {TInputField::HelixAngle, "1.5", TInputReason::NotANumber},
      {TInputField::HelixAngle, "-2147483649", TInputReason::None},
      {TInputField::HelixAngle, "15°30'", TInputReason::None},
      {TInputField::HelixAngle, "15°60'", TInputReason::NotANumber},
      {TInputField::HelixAngle, "8:06:34,5", TInputReason::None},
      {TInputField::HelixAngle, "8:06:34.5", TInputReason::NotANumber},
      {TInputField::HelixAngle, std::string(4940, '9'), TInputReason::TooLarge},
      {TInputField::Module, "$123456789", TInputReason::TooLarge},
      {TInputField::Module, " 0x0000000012345678", TInputReason::None},
      {TInputField::Module, "0x12G", TInputReason::NotANumber},
      {TInputField::Module, "15°30'", TInputReason::NotANumber},
      {TInputField::Module, "1e5000", TInputReason::NotANumber},
      {TInputField::Module, " 2,5e0 ", TInputReason::None},
      {TInputField::Feed, " ", TInputReason::Empty},
      {TInputField::Feed, "1.5", TInputReason::NotANumber},
      {TInputField::Feed, "12345678901", TInputReason::None},
      {TInputField::Feed, "1e4999", TInputReason::NotANumber},  // beyond the extended range
      {TInputField::Feed, "-1e400", TInputReason::TooLarge},    // beyond the double range
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("«" + row.text + "»");
    TCalcRequest r{0, "40", "0", "3", "-1,5", "33", ','};
    if (row.field == TInputField::Teeth) r.TeethText = row.text;
    if (row.field == TInputField::HelixAngle) r.HelixAngleText = row.text;
    if (row.field == TInputField::Module) r.ModuleText = row.text;
    if (row.field == TInputField::Feed) r.FeedText = row.text;
    const TCalcOutcome out = Calculate(r);
    EXPECT_EQ(out.Reason, row.reason);
    if (row.reason == TInputReason::None) {
      EXPECT_NE(out.BadField, row.field);
      continue;
    }
    EXPECT_EQ(out.BadField, row.field);
    EXPECT_EQ(out.Fault, row.reason == TInputReason::TooLarge && row.field == TInputField::Feed
                             ? TFaultKind::Overflow
                             : TFaultKind::Input);
  }
  // The model's faults and a success have no reason.
  EXPECT_EQ(Calculate({0, "0", "0", "4", "1", "11", ','}).Reason, TInputReason::None);
  EXPECT_EQ(Calculate({0, "30", "0", "4", "1e160", "1", ','}).Reason, TInputReason::None);
}

// The calculate command's text is the typed outcome written with the separator in force, and
// its faults are the outcome's kinds.
TEST(Calculate, AgreesWithTheCalculateCommand) {
  PointGuard global(',');
  const TCalcRequest requests[] = {
      {1, "40", "15", "3", "-1,5", "66", ','}, {0, "40", "0", "3", "-1,5", "33", ','},
      {0, "30", "0", "4", "1e400", "1", ','},  {0, "0", "0", "4", "1", "11", ','},
      {0, "30", "0", "4", "1e160", "2", ','},  {0, "30", "0", "4", "1,", "2,", ','},
  };
  for (const TCalcRequest& r : requests) {
    const TCalcOutcome out = Calculate(r);
    try {
      const TCalcResult result = RunCalculation(r.GearIndex, r.TeethText, r.HelixAngleText,
                                                r.ModuleText, r.FeedText, r.VariantText);
      EXPECT_EQ(result.Succeeded, out.Succeeded()) << r.FeedText;
      EXPECT_EQ(result.Text, out.Succeeded() ? FormatResultText(out.Los, ',', true)
                                             : std::string(InputErrorText));
    } catch (const EMathError& fault) {
      EXPECT_EQ(FaultKindOf(fault), out.Fault) << r.FeedText;
    }
  }
}

TEST(Calculate, FaultKindsRoundTrip) {
  for (TFaultKind kind : {TFaultKind::ZeroDivide, TFaultKind::Overflow, TFaultKind::InvalidOp}) {
    try {
      ThrowFault(kind);
      ADD_FAILURE() << "nothing thrown";
    } catch (const EMathError& fault) {
      EXPECT_EQ(FaultKindOf(fault), kind) << fault.what();
    }
  }
}

// The conversions with the separator as a parameter ignore the global one.
TEST(TextConversions, SeparatorParameter) {
  PointGuard global(';');
  EXPECT_EQ(ParseDecimal("-1,5", ','), -1.5L);
  EXPECT_EQ(ParseDecimal(" 2.25e1 ", '.'), 22.5L);
  EXPECT_THROW(ParseDecimal("1.5", ','), EConvertError);
  EXPECT_THROW(ParseDecimal("1;5", '.'), EConvertError);
  const struct {
    double value;
    char point;
    bool unit;
    const char* text;
  } rows[] = {
      {12.5, ',', true, "12,5 мм"},
      {12.5, '.', false, "12.5"},
      {-0.0, ',', false, "0"},
      {-2.5e-7, ',', false, "-2,5E-7"},
      {1.0 / 3, '.', false, "0.333333333333333"},
      {1200, ',', false, "1200"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(FormatResultText(row.value, row.point, row.unit), row.text) << row.value;
}

// A request of views reads each text up to the view's end and no further, whatever bytes follow
// it (a batch's views point into the line, where the next field or the delimiter follows): the
// outcome is that of the same texts as strings, for successes and for every field's refusal.
TEST(Calculate, ViewsEndWhereTheirTextEnds) {
  PointGuard global('.');
  const TCalcRequest requests[] = {
      {1, " 40", "$F", "0x3", " +1,5e0 ", "0X21", ','},
      {0, "40", "0", "3", "-1,5", "33", ','},
      {0, "40", "0", "3", "1,5e", "1", ','},    // an exponent without digits is 0
      {0, "40", "0", "3", "1,5", "1", ','},     // followed by "e5" below
      {0, "40", "0", "3", "1,", "1", ','},      // followed by "5"
      {0, "4", "0", "3", "2", "1", ','},        // followed by digits
      {0, "40 ", "0", "3", "1", "1", ','},      // a blank after the digits refuses it
      {0, "", "0", "3", "1", "1", ','},         // empty, followed by a digit
      {0, "40", "0", "3", "", "1", ','},        // an empty feed
      {0, "40", "0", "3", "-", "1", ','},       // a sign alone
      {0, "40", "0x", "3", "1", "1", ','},      // a prefix alone, followed by a hex digit
      {0, "40", "0", "3", "1e4999", "1", ','},  // the exponent's digits end with the view
      {0, "40", "0", "3", "1e400", "1", ','},   // beyond the double range
  };
  for (const char* after : {"e5", "5", "0", " ", "\0", ",5", "F"}) {
    for (const TCalcRequest& r : requests) {
      SCOPED_TRACE(r.TeethText + "|" + r.HelixAngleText + "|" + r.FeedText + " then «" + after +
                   "»");
      // Each text in one buffer, followed by the bytes after.
      const std::string texts[] = {r.TeethText, r.HelixAngleText, r.ModuleText, r.FeedText,
                                   r.VariantText};
      std::string buffer;
      size_t starts[5];
      for (size_t i = 0; i < 5; ++i) {
        starts[i] = buffer.size();
        (buffer += texts[i]) += std::string(after, std::max<size_t>(std::strlen(after), 1));
      }
      const auto view = [&](size_t i) {
        return std::string_view(buffer).substr(starts[i], texts[i].size());
      };
      const TCalcRequestView v{r.GearIndex, view(0), view(1),       view(2),
                               view(3),     view(4), r.DecimalPoint};
      const TCalcOutcome byView = CalculateView(v), byString = Calculate(r);
      EXPECT_EQ(byView.Fault, byString.Fault);
      EXPECT_EQ(byView.BadField, byString.BadField);
      EXPECT_EQ(byView.Reason, byString.Reason);
      EXPECT_TRUE(SameInput(byView.Input, byString.Input));
      EXPECT_TRUE(SameBits(byView.Los, byString.Los));
      const TConversion converted = ConvertRequestView(v, TConvertedTexts::GearDataAndFeed);
      EXPECT_EQ(converted.Fault, ConvertRequest(r, TConvertedTexts::GearDataAndFeed).Fault);
    }
  }
}
