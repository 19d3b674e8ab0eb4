/*
 * Pins the exact wording that the presentation library gives to machining-time errors, faults and
 * figures, so a change to a single character of a text fails here. Most tests walk a table: a row
 * holds the input and its expected texts, and one loop formats each row, in both languages where
 * the function takes one. The curve test instead runs the real calculation, sweeping Los over the
 * feed, turning the sweep into time curves and recomputing each time independently. The command
 * line's messages are checked apart, as they take no language and carry the name the caller passes
 * in.
 */
#include "presentation/time_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/all_variants.h"
#include "calc/feed_sweep.h"
#include "calc/machining_time.h"

using calc::TTimeErrorCode;
using calc::TTimeField;
using presentation::Language;

namespace {

// Builds a time that carries faults and no computed figures: everything else keeps what
// TMachiningTime starts with, so the text expected from it hangs on the faults alone.
calc::TMachiningTime Faulted(calc::TTimeFault fault,
                             calc::TFaultKind los = calc::TFaultKind::None) {
  calc::TMachiningTime t;
  t.Fault = fault;
  t.LosFault = los;
  return t;
}

}  // namespace

// Each broken rule in the window's words, Russian as the time tab has always written it.
TEST(TimeTexts, FieldErrors) {
  using Code = TTimeErrorCode;
  // A text is the field's label, a colon and the broken rule, so the same rule recurs under
  // several labels. Adding a field or a code means adding its rows here, in both languages.
  const struct {
    // Filled by position: the field, the code, the decimal separator in force. The separator shows
    // only in the NotANumber texts: FaceWidth with ',' expects «,» in Russian and “,” in English,
    // Overrun with '.' expects «.» and “.”.
    calc::TTimeFieldError error;
    const char *russian, *english;
  } rows[] = {
      {{TTimeField::FaceWidth, Code::Empty, ','},
       "Ширина венца b: введите значение",
       "Face width b: enter a value"},
      {{TTimeField::FaceWidth, Code::NotANumber, ','},
       "Ширина венца b: не число (дробная часть — через «,»)",
       "Face width b: not a number (the decimal separator is “,”)"},
      {{TTimeField::FaceWidth, Code::Negative, ','},
       "Ширина венца b: значение не может быть отрицательным",
       "Face width b: the value cannot be negative"},
      {{TTimeField::FaceWidth, Code::TooLarge, ','},
       "Ширина венца b: слишком большое значение",
       "Face width b: the value is too large"},
      {{TTimeField::Overrun, Code::Empty, ','},
       "Перебег Lп: введите значение",
       "Overtravel Lov: enter a value"},
      {{TTimeField::Overrun, Code::NotANumber, '.'},
       "Перебег Lп: не число (дробная часть — через «.»)",
       "Overtravel Lov: not a number (the decimal separator is “.”)"},
      {{TTimeField::Overrun, Code::Negative, ','},
       "Перебег Lп: значение не может быть отрицательным",
       "Overtravel Lov: the value cannot be negative"},
      {{TTimeField::Starts, Code::Empty, ','},
       "Число заходов фрезы k: введите значение",
       "Number of hob starts k: enter a value"},
      {{TTimeField::Starts, Code::NotWhole, ','},
       "Число заходов фрезы k: нужно целое число",
       "Number of hob starts k: must be a whole number"},
      {{TTimeField::Starts, Code::LessThanOne, ','},
       "Число заходов фрезы k: нужно не меньше 1",
       "Number of hob starts k: must be at least 1"},
      {{TTimeField::HobSpeed, Code::Empty, ','},
       "Частота вращения фрезы n₀: введите значение",
       "Hob speed n₀: enter a value"},
      {{TTimeField::HobSpeed, Code::NotPositive, ','},
       "Частота вращения фрезы n₀: значение должно быть больше нуля",
       "Hob speed n₀: the value must be greater than zero"},
      {{TTimeField::CuttingSpeed, Code::Empty, ','},
       "Скорость резания v: введите значение",
       "Cutting speed v: enter a value"},
      {{TTimeField::CuttingSpeed, Code::NotPositive, ','},
       "Скорость резания v: значение должно быть больше нуля",
       "Cutting speed v: the value must be greater than zero"},
      {{TTimeField::CuttingSpeed, Code::HobSpeedOutOfRange, ','},
       "Скорость резания v: частота n₀ = 1000·v/(π·dₐ₀) выходит за пределы чисел",
       "Cutting speed v: the hob speed n₀ = 1000·v/(π·dₐ₀) is beyond the range of numbers"},
      {{TTimeField::HobDiameter, Code::NotANumber, ','},
       "Наружный диаметр фрезы dₐ₀: не число (дробная часть — через «,»)",
       "Hob outside diameter dₐ₀: not a number (the decimal separator is “,”)"},
      {{TTimeField::HobDiameter, Code::NotPositive, ','},
       "Наружный диаметр фрезы dₐ₀: значение должно быть больше нуля",
       "Hob outside diameter dₐ₀: the value must be greater than zero"},
  };
  // EXPECT rather than ASSERT, so one wrong text does not hide the rows after it.
  for (const auto& row : rows) {
    EXPECT_EQ(presentation::TimeFieldErrorText(row.error, Language::Russian), row.russian);
    EXPECT_EQ(presentation::TimeFieldErrorText(row.error, Language::English), row.english);
  }
}

// Why a variant has no time: the rule of z or S, the Los fault's own message, the overflow's.
TEST(TimeTexts, Faults) {
  using calc::TTimeFault;
  // The rules on S and z are translated, while the floating point messages read the same in both
  // languages. A time without a fault must give an empty text, not a placeholder.
  const struct {
    // The whole time is passed, not just its TTimeFault, because a Los fault's message depends on
    // the kind kept beside it: ZeroDivide and InvalidOp read differently.
    calc::TMachiningTime time;
    const char *russian, *english;
  } rows[] = {
      {Faulted(TTimeFault::ZeroFeed), "Подача S: при S = 0 основное время не определено",
       "Axial feed S: the machining time is not defined for S = 0"},
      {Faulted(TTimeFault::Teeth), "Число зубьев z: для основного времени нужно больше нуля",
       "Number of teeth z: must be greater than zero for the machining time"},
      {calc::LosFaultTime(calc::TFaultKind::ZeroDivide), "Floating point division by zero",
       "Floating point division by zero"},
      {calc::LosFaultTime(calc::TFaultKind::InvalidOp), "Invalid floating point operation",
       "Invalid floating point operation"},
      {Faulted(TTimeFault::Overflow), "Floating point overflow", "Floating point overflow"},
      {Faulted(TTimeFault::None), "", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(presentation::TimeFaultText(row.time, Language::Russian), row.russian);
    EXPECT_EQ(presentation::TimeFaultText(row.time, Language::English), row.english);
  }
}

// The figures with their units: the worked cases of the calculation's test and the edges of
// the time's two decimals.
TEST(TimeTexts, FiguresWithUnits) {
  // Rounding differs by formatter. 0.125 is exact in binary, a true tie, and TimeText is expected
  // to give 0,12, not 0,13; WholeHobSpeedText takes its ties up, 238.5 to 239 and 0.5 to 1. A
  // speed of 0.3 would round to 0, so it stays 0,3. Large values lose the two decimals: 2.5e13 is
  // written as a plain integer and 1.5e20 with an exponent.
  const struct {
    double value;
    char point;
    // The formatter under test, held as a pointer so that functions of the same signature share
    // one table. It returns a std::string, so the comparison with the expected literal is by
    // content, not by address.
    std::string (*text)(double, char, Language);
    const char *russian, *english;
  } rows[] = {
      {238.73241463784300, ',', presentation::HobSpeedText, "238,732414637843 об/мин",
       "238,732414637843 rpm"},
      {45.7, ',', presentation::StrokeText, "45,7 мм", "45,7 mm"},
      {3.8285542472, ',', presentation::TimeText, "3,83 мин", "3,83 min"},
      {200, '.', presentation::HobSpeedText, "200 об/мин", "200 rpm"},
      {50, '.', presentation::StrokeText, "50 мм", "50 mm"},
      {2.5, '.', presentation::TimeText, "2.50 мин", "2.50 min"},
      {180, '.', presentation::TimeText, "180.00 мин", "180.00 min"},
      {0.0, ',', presentation::TimeText, "0,00 мин", "0,00 min"},
      {0.125, ',', presentation::TimeText, "0,12 мин", "0,12 min"},
      {12345.678, ',', presentation::TimeText, "12345,68 мин", "12345,68 min"},
      {2.5e13, ',', presentation::TimeText, "25000000000000 мин", "25000000000000 min"},
      {1.5e20, ',', presentation::TimeText, "1,5E20 мин", "1,5E20 min"},
      {1e16, '.', presentation::StrokeText, "1E16 мм", "1E16 mm"},
      {0.00001, ',', presentation::HobSpeedText, "1E-5 об/мин", "1E-5 rpm"},
      // n0 as a person reads it: whole rev/min, never 0.
      {238.73241463784300, ',', presentation::WholeHobSpeedText, "239 об/мин", "239 rpm"},
      {238.5, '.', presentation::WholeHobSpeedText, "239 об/мин", "239 rpm"},
      {200, '.', presentation::WholeHobSpeedText, "200 об/мин", "200 rpm"},
      {0.5, ',', presentation::WholeHobSpeedText, "1 об/мин", "1 rpm"},
      {0.3, ',', presentation::WholeHobSpeedText, "0,3 об/мин", "0,3 rpm"},
      {1.5e20, ',', presentation::WholeHobSpeedText, "1,5E20 об/мин", "1,5E20 rpm"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.text(row.value, row.point, Language::Russian), row.russian);
    EXPECT_EQ(row.text(row.value, row.point, Language::English), row.english);
  }
}

// The value of each time curve at the input's feed as the table writes it; where Los faults
// there, its fault stands in the time's place.
TEST(TimeTexts, TimeCurvesAtTheFeed) {
  // The hob speed is given directly, so no cutting speed or hob diameter is set; fields not set
  // here keep their defaults.
  calc::TTimeInput time;
  time.FaceWidth = 30;
  time.Overrun = 5;
  time.HobSpeed = 240;
  calc::TPlungeInput in;
  in.Teeth = 0;  // variants 55 and 88 divide by z
  in.HelixAngle = 15;
  in.Module = 3;
  in.Feed = 2;
  const std::vector<double> feeds = calc::FeedSamples(1, 3);
  const std::vector<calc::FeedCurve> los = calc::SweepFeed(calc::gtHelical, in, feeds, ',');
  // The teeth are passed apart from the sweep's input: 30 here against z = 0 there. The zero makes
  // some Los values fault, while the 30 keeps the rule on z from taking the time away from the
  // others.
  const std::vector<calc::FeedCurve> curves =
      presentation::TimeCurves(los, feeds, time, 30, in.Feed, ',', 0, Language::Russian);
  // Must stop the test on a mismatch: the loop below reads both vectors with one index.
  ASSERT_EQ(curves.size(), los.size());
  int faulted = 0;
  for (size_t i = 0; i < curves.size(); ++i) {
    SCOPED_TRACE(los[i].Pair->Formula);
    // Without a Los there is no time to recompute, so only the message is compared and the rest of
    // the pass is skipped.
    if (!los[i].AtFeedSucceeded) {
      ++faulted;
      EXPECT_EQ(curves[i].AtFeedText, "Floating point division by zero");
      continue;
    }
    ASSERT_TRUE(curves[i].AtFeedSucceeded);
    EXPECT_EQ(curves[i].AtFeedText,
              presentation::TimeText(curves[i].AtFeed, ',', Language::Russian));
    // Compared bit for bit, with no tolerance, so the curve must reach its value by the same
    // arithmetic as CalcMachiningTime. The literals 30 and 2 repeat the teeth given to TimeCurves
    // and in.Feed; change them together.
    EXPECT_EQ(curves[i].AtFeed, calc::CalcMachiningTime(time, 30, 2, los[i].AtFeed).Time);
  }
  // Proves that the fault branch ran: if z = 0 ceased to break any variant, the loop would pass
  // without having checked a single message.
  EXPECT_GT(faulted, 0);
  // z <= 0 leaves the time undefined: the rule says so.
  const std::vector<calc::FeedCurve> noTeeth =
      presentation::TimeCurves(los, feeds, time, 0, in.Feed, ',', 0, Language::English);
  for (size_t i = 0; i < noTeeth.size(); ++i) {
    // Keeps to variants that have a Los, where z = 0 is what denies them a time.
    if (!los[i].AtFeedSucceeded) continue;
    EXPECT_EQ(noTeeth[i].AtFeedText,
              "Number of teeth z: must be greater than zero for the machining time");
  }
}

// The command line's messages name the option or column and quote the text, English in every
// locale, as hobcalc-cli has written them; a value beyond the doubles is called too large.
TEST(TimeTexts, CommandLineMessages) {
  using Code = TTimeErrorCode;
  // The field chooses the condition and the name is printed as given, be it an option or a column.
  // Different codes can share a sentence: LessThanOne and NotWhole both end in "is not a whole
  // number >= 1". The cutting speed's sentence covers a bad number and an unreachable hob speed at
  // once, whichever code came. TooLarge replaces the condition altogether, and an empty text is
  // still quoted, as ''.
  const struct {
    calc::TTimeFieldError error;
    const char *name, *text, *message;
  } rows[] = {
      {{TTimeField::HobSpeed, Code::NotPositive, '.'},
       "--hob-speed",
       "0",
       "--hob-speed: '0' is not a number > 0 with the decimal separator '.'"},
      {{TTimeField::Starts, Code::LessThanOne, '.'},
       "starts",
       "0",
       "starts: '0' is not a whole number >= 1"},
      {{TTimeField::Starts, Code::NotWhole, ','},
       "--starts",
       "1,5",
       "--starts: '1,5' is not a whole number >= 1"},
      {{TTimeField::FaceWidth, Code::Negative, ','},
       "--face-width",
       "-1",
       "--face-width: '-1' is not a number >= 0 with the decimal separator ','"},
      {{TTimeField::Overrun, Code::Empty, '.'},
       "Overrun",
       "",
       "Overrun: '' is not a number >= 0 with the decimal separator '.'"},
      {{TTimeField::CuttingSpeed, Code::NotANumber, '.'},
       "--cutting-speed",
       "x",
       "--cutting-speed: 'x' is not a number > 0 with the decimal separator '.', or gives no hob "
       "speed with the hob diameter"},
      {{TTimeField::CuttingSpeed, Code::HobSpeedOutOfRange, '.'},
       "cutting_speed",
       "1e300",
       "cutting_speed: '1e300' is not a number > 0 with the decimal separator '.', or gives no "
       "hob speed with the hob diameter"},
      {{TTimeField::HobDiameter, Code::NotPositive, '.'},
       "--hob-diameter",
       "0",
       "--hob-diameter: '0' is not a number > 0 with the decimal separator '.'"},
      {{TTimeField::FaceWidth, Code::TooLarge, '.'},
       "--face-width",
       "1e400",
       "--face-width: '1e400' is too large"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(presentation::CommandLineTimeFieldError(row.error, row.name, row.text), row.message);

  using calc::TTimeFault;
  // The name for the teeth comes before the name for the feed, and the fault picks one: Teeth
  // prints the first, ZeroFeed the second, Overflow neither. Swapped arguments would blame the
  // wrong option.
  EXPECT_EQ(presentation::CommandLineTimeFault(TTimeFault::Teeth, "--teeth", "--feed"),
            "--teeth: the machining time needs more than 0 teeth");
  EXPECT_EQ(presentation::CommandLineTimeFault(TTimeFault::ZeroFeed, "teeth", "feed"),
            "feed: the machining time is not defined for S = 0");
  EXPECT_EQ(presentation::CommandLineTimeFault(TTimeFault::Overflow, "--teeth", "--feed"),
            "Floating point overflow");
  // Only the TTimeFault arrives here, without the kind of Los fault, so the text is empty just as
  // for None. An empty result therefore does not mean that there is a time.
  EXPECT_EQ(presentation::CommandLineTimeFault(TTimeFault::Los, "--teeth", "--feed"), "");
  EXPECT_EQ(presentation::CommandLineTimeFault(TTimeFault::None, "--teeth", "--feed"), "");
}
