/*
 * Checks how a machine's limits, held as typed text, are compared with an operation's numeric
 * figures. Machine() gives the limits and Within() gives figures that pass them all, so a case
 * changes only what it is about. CheckEquipment reads the limits with the decimal separator it is
 * handed and returns the warnings, the nearest speed and feed steps, and the limits it could not
 * read. The last two tests cover reading a hob's hand from text and wording the findings.
 */
#include "presentation/equipment_checks.h"

#include <gtest/gtest.h>

#include <cmath>

#include <optional>
#include <vector>

namespace presentation {
namespace {

using W = EquipmentWarning;

// A machine for gears up to m 6 and 320 mm, 250 mm of stroke, a swivel of 45°, hob speeds
// 80…500 rpm in steps, and feed steps.
MachineLimits Machine() {
  MachineLimits m;
  m.largestModule = "6";
  m.largestBlankDiameter = "320";
  m.axialStroke = "250";
  m.helixSwivel = "45";
  m.hobSpeedMin = "80";
  m.hobSpeedMax = "500";
  // Semicolons and spaces both part the steps: 9000 rpm is offered 500 in the step test, so the
  // half after the semicolon is read too.
  m.speedSteps = "80 100 125 160; 200 250 315 400 500";
  m.feedSteps = "0,5 0,8 1 1,25 1,6 2 2,5 3,15";
  return m;
}

// Inputs within every limit.
EquipmentInputs Within() {
  EquipmentInputs in;
  in.module = 3;
  in.blankDiameter = 126.5;
  in.stroke = 60;
  in.helixAngle = -15.5;
  in.hobSpeed = 180;
  in.feed = -2.3;
  in.hobHand = 1;
  in.variantK0 = 1;
  return in;
}

// Keeps the order and drops the figures, so a comparison also fails when the right warnings come
// in another order.
std::vector<W> Kinds(const EquipmentAdvice& advice) {
  std::vector<W> kinds;
  for (const EquipmentFinding& f : advice.warnings) kinds.push_back(f.warning);
  return kinds;
}

TEST(EquipmentChecks, WarnsOfEachFigureBeyondTheMachineAndOnlyBeyond) {
  struct Case {
    const char* what;
    void (*change)(EquipmentInputs&);
    std::vector<W> warnings;
  };
  const Case cases[] = {
      {"within", [](EquipmentInputs&) {}, {}},
      {"at every limit",
       [](EquipmentInputs& in) {
         // A figure equal to its limit passes, and the helix angle counts by magnitude: -45
         // against a swivel of 45.
         in.module = 6;
         in.blankDiameter = 320;
         in.stroke = 250;
         in.helixAngle = -45;
         in.hobSpeed = 500;
       },
       {}},
      {"module", [](EquipmentInputs& in) { in.module = 6.5; }, {W::ModuleTooLarge}},
      {"blank", [](EquipmentInputs& in) { in.blankDiameter = 320.01; }, {W::BlankTooLarge}},
      {"stroke", [](EquipmentInputs& in) { in.stroke = 251; }, {W::StrokeTooLong}},
      {"helix of either sign",
       [](EquipmentInputs& in) { in.helixAngle = -45.5; },
       {W::HelixBeyondSwivel}},
      {"slow", [](EquipmentInputs& in) { in.hobSpeed = 79; }, {W::HobSpeedBelowRange}},
      {"fast", [](EquipmentInputs& in) { in.hobSpeed = 501; }, {W::HobSpeedAboveRange}},
      {"left-hand hob, right-hand K0",
       [](EquipmentInputs& in) { in.hobHand = -1; },
       {W::HandDisagrees}},
      {"hand unknown", [](EquipmentInputs& in) { in.hobHand = 0; }, {}},
      {"spur variant",
       [](EquipmentInputs& in) {
         // K0 = 0 has no hand to disagree with, so the left-hand hob that draws a warning at K0 =
         // 1 draws none here.
         in.variantK0 = 0;
         in.hobHand = -1;
       },
       {}},
      {"nothing given", [](EquipmentInputs& in) { in = EquipmentInputs(); }, {}},
      {"several, in order",
       [](EquipmentInputs& in) {
         // 600 rpm is over 500 and m 8 is over 6; the module's warning comes first.
         in.hobSpeed = 600;
         in.module = 8;
       },
       {W::ModuleTooLarge, W::HobSpeedAboveRange}},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh inputs, so one case's change cannot reach the next.
    EquipmentInputs in = Within();
    c.change(in);
    EXPECT_EQ(Kinds(CheckEquipment(Machine(), in, ',')), c.warnings) << c.what;
  }
}

TEST(EquipmentChecks, OffersTheNearestStepAtOrBelowInMagnitude) {
  struct Case {
    std::optional<double> hobSpeed, feed;
    std::optional<double> speedStep, feedStep;
  };
  const Case cases[] = {
      {180, -2.3, 160, -2},                   // between steps: the one below, S keeps its sign
      {160, 2.5, 160, 2.5},                   // on a step
      {79, 0.4, std::nullopt, std::nullopt},  // below every step
      {9000, 7, 500, 3.15},                   // above every step: the highest
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // The other inputs stay empty: a step is offered from the speed or the feed alone.
    EquipmentInputs in;
    in.hobSpeed = c.hobSpeed;
    in.feed = c.feed;
    const EquipmentAdvice advice = CheckEquipment(Machine(), in, ',');
    EXPECT_EQ(advice.hobSpeedStep, c.speedStep) << c.hobSpeed.value_or(-1);
    EXPECT_EQ(advice.feedStep, c.feedStep) << c.feed.value_or(-1);
  }
}

TEST(EquipmentChecks, AnEmptyOrUnreadableLimitChecksNothingAndIsListed) {
  MachineLimits m = Machine();
  m.largestModule = "";     // not given: nothing to say
  m.hobSpeedMax = "5OO";    // letters O: listed
  m.feedSteps = "1 2,5 x";  // one bad step spoils the list
  // Spaces alone count as not given, so this list is missing from the unreadable ones below, yet
  // it offers no step either.
  m.speedSteps = "   ";
  EquipmentInputs in = Within();
  in.module = 100;
  // Far above the usual 500 rpm, but the upper limit cannot be read, and the lower one of 80 is
  // still met.
  in.hobSpeed = 9000;
  const EquipmentAdvice advice = CheckEquipment(m, in, ',');
  EXPECT_TRUE(advice.warnings.empty());
  EXPECT_FALSE(advice.hobSpeedStep);
  EXPECT_FALSE(advice.feedStep);
  EXPECT_EQ(advice.unreadable,
            (std::vector<MachineLimit>{MachineLimit::HobSpeedMax, MachineLimit::FeedSteps}));
  // The machine's texts are read with the request's separator: "0,5" is no number with '.'.
  EXPECT_FALSE(CheckEquipment(Machine(), Within(), '.').unreadable.empty());
}

// Case and outer spaces do not matter, in Latin or Cyrillic, and Russian endings may differ. The
// whole word must match, so "r" and "rightish" give 0, the same as an empty text.
TEST(EquipmentChecks, ReadsTheHobHandAsTyped) {
  for (const char* right : {"right", " Right ", "RIGHT", "правая", "Правая", "+1"})
    EXPECT_EQ(HandFromText(right), 1) << right;
  // The last text begins with the minus sign U+2212 instead of the ASCII hyphen; both are read as
  // -1.
  for (const char* left : {"left", "Left", "левое", "-1", "\u22121"})
    EXPECT_EQ(HandFromText(left), -1) << left;
  for (const char* unknown : {"", "r", "rightish", "0"}) EXPECT_EQ(HandFromText(unknown), 0);
}

TEST(EquipmentChecks, SaysTheFiguresWithTheSeparatorInEitherLanguage) {
  // A finding holds the warning, the operation's figure and then the machine's limit.
  EXPECT_EQ(EquipmentWarningText({W::ModuleTooLarge, 6.5, 6}, ',', Language::Russian),
            "Модуль m = 6,5 мм больше наибольшего для станка (6 мм)");
  EXPECT_EQ(EquipmentWarningText({W::HandDisagrees, -1, 1}, '.', Language::English),
            "The hob's hand (left-hand) disagrees with the variant's K0 (right-hand)");
  // The operation's figures as its results write them, L to 5 decimals and n₀ to 4.
  EXPECT_EQ(EquipmentWarningText({W::HobSpeedAboveRange, 1000 * 80 / (M_PI * 80), 200}, ',',
                                 Language::Russian),
            "Частота n₀ = 318,3099 об/мин выше наибольшей для станка (200 об/мин)");
  // Rounded to five decimals this is 78.32020, and the trailing zero is dropped.
  EXPECT_EQ(EquipmentWarningText({W::StrokeTooLong, 78.320200000001, 60}, '.', Language::English),
            "Length of cut L = 78.3202 mm is over the machine's axial stroke (60 mm)");
  EXPECT_EQ(EquipmentWarningText({W::HobSpeedBelowRange, 90, 100}, '.', Language::English),
            "Hob speed n₀ = 90 rpm is below the machine's lowest (100 rpm)");
  EXPECT_EQ(FeedStepText(-2, '.', Language::English),
            "The machine's nearest feed step at or below: -2 mm/rev");
}

}  // namespace
}  // namespace presentation
