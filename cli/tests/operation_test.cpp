// The whole operation of one calculation on the command line: its options reach the fields they
// stand for, its figures are the calculation's, its data formats keep their keys in every
// language, and its fields are refused as the command line refuses a text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/calc.h"
#include "calc/operation.h"
#include "cli/calculation.h"
#include "run_program.h"

namespace {

using F = calc::TOperationField;
using Args = std::vector<std::string>;

// The first list is taken by value and grown, so shared lists such as kWorked stay as they are and
// can be joined again by the next test. The second list's options always land after the first's.
Args Join(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Gives the gear with the roughing cut's variant 1 and feed -2; helix and module stay text, so a
// test can pass an angle in degrees and minutes. The negative feed is joined to its option by '='
// so that its minus sign does not begin an argument of its own, as with the other negative values
// here.
Args Gear(const std::string& helix, const std::string& module) {
  return {"-g", "helical", "-v", "1", "-z", "40", "-b", helix, "-m", module, "--feed=-2"};
}

// The worked case's operation, the gear aside: variant 1 for both cuts, k = 1, da0 = 80, b = 30,
// Lov = 5; roughing S = -2 at v = 60, finishing S = -1 at v = 80; h by default, Sr = 0.5; 20 mm
// each way per cut at R = 2000; p = 2, c = 5; 0.5 min handling; 4 % each; 30 min set-up for
// N = 100; i0 = 12, b1 = 100, t0s = 7.86, KL = 4, Ns = 15, 60 000, 3 000 and 1 800 an hour.
const Args kWorked = {"--face-width",
                      "30",
                      "--overrun",
                      "5",
                      "--starts",
                      "1",
                      "--cutting-speed",
                      "60",
                      "--hob-diameter",
                      "80",
                      "--blanks",
                      "2",
                      "--spacer",
                      "5",
                      "--roughing-approach",
                      "20",
                      "--roughing-return",
                      "20",
                      "--finishing-feed=-1",
                      "--finishing-cutting-speed",
                      "80",
                      "--finishing-approach",
                      "20",
                      "--finishing-return",
                      "20",
                      "--radial-feed",
                      "0.5",
                      "--rapid-rate",
                      "2000",
                      "--handling-time",
                      "0.5",
                      "--servicing-allowance",
                      "4",
                      "--rest-allowance",
                      "4",
                      "--setup-time",
                      "30",
                      "--batch-size",
                      "100",
                      "--hob-gashes",
                      "12",
                      "--shift-length",
                      "100",
                      "--axial-pitch",
                      "7.86",
                      "--tool-life",
                      "4",
                      "--sharpenings",
                      "15",
                      "--hob-price",
                      "60000",
                      "--sharpening-cost",
                      "3000",
                      "--machine-rate",
                      "1800"};

// The same case as the calculation's fields, each by its own name.
calc::TOperationRequest WorkedRequest() {
  // Fields that kWorked does not give are left empty here too: the infeed depth and the finishing
  // cut's own variant and overrun. Both sides then have to fill them by the same defaults, or the
  // bit-for-bit comparison fails.
  calc::TOperationRequest r;
  // On the command line a finishing field is enough to bring in the finishing cut; the request has
  // to say so itself.
  r.Finishing = true;
  // One source per cut, roughing first. Both speeds are given as v, so the hob diameter of 80 is
  // needed to reach n0.
  r.SpeedSource = {calc::THobSpeedSource::CuttingSpeed, calc::THobSpeedSource::CuttingSpeed};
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
      {F::RadialFeed, "0.5"},
      {F::RapidRate, "2000"},
      {F::HandlingTime, "0.5"},
      {F::ServicingAllowance, "4"},
      {F::RestAllowance, "4"},
      {F::SetupTime, "30"},
      {F::BatchSize, "100"},
      {F::Gashes, "12"},
      {F::ShiftLength, "100"},
      {F::AxialPitch, "7.86"},
      {F::ToolLife, "4"},
      {F::Sharpenings, "15"},
      {F::HobPrice, "60000"},
      {F::SharpeningCost, "3000"},
      {F::MachineRate, "1800"},
  };
  // Text() hands back the field's own text to be written, so the values go in as typed and are
  // converted only by ConvertOperation, the way option texts are.
  for (const auto& [field, text] : texts) r.Text(field) = text;
  return r;
}

// Each figure's key with the figure of the result.
std::vector<std::pair<std::string, std::optional<double>>> Figures(
    const calc::TOperationResult& r) {
  // The keys must be those of the JSON output, since the caller looks each one up there. A figure
  // the calculation could not give stays an empty optional in the list, so the caller has to check
  // it before reading it.
  std::vector<std::pair<std::string, std::optional<double>>> figures;
  // In the order of r.Cuts: index 0 is the roughing cut, 1 the finishing cut. A further cut in
  // kCutCount would need its prefix here, or the loop below reads past the array.
  const char* cuts[] = {"roughing_", "finishing_"};
  for (size_t i = 0; i < calc::kCutCount; ++i) {
    const calc::TCutResult& c = r.Cuts[i];
    // A std::string, because the keys are built with + and two plain character pointers cannot be
    // added: "roughing_" and "los" give "roughing_los".
    const std::string cut = cuts[i];
    figures.insert(figures.end(), {{cut + "los", c.Los},
                                   {cut + "n0", c.HobSpeed},
                                   {cut + "stroke", c.Stroke},
                                   {cut + "time_min", c.Time},
                                   {cut + "rapids_min", c.Rapids}});
  }
  figures.insert(figures.end(), {{"depth", r.PlungeDepth},
                                 {"plunge_time_min", r.PlungeTime},
                                 {"rapids_min", r.RapidsPerStack},
                                 {"machining_time_min", r.MachiningTime},
                                 {"auxiliary_time_min", r.AuxiliaryTime},
                                 {"operating_time_min", r.OperatingTime},
                                 {"piece_time_min", r.PieceTime},
                                 {"piece_setup_time_min", r.PieceSetupTime},
                                 {"parts_per_sharpening", r.PartsPerSharpening},
                                 {"parts_quotient", r.PartsQuotient},
                                 {"shift_per_part", r.ShiftPerPart},
                                 {"shift_per_stack", r.ShiftPerStack},
                                 {"hob_cost", r.HobCost},
                                 {"machine_cost", r.MachineCost},
                                 {"operation_cost", r.OperationCost}});
  return figures;
}

// Rounds a JSON number to the decimals a test states by hand, so 238.73241... with 4 becomes
// "238.7324" and an integer 490 with 0 becomes "490".
std::string Digits(const nlohmann::json& value, int decimals) {
  // A null or a text comes back as its JSON form, for instance "null". The comparison then fails
  // with a readable value, where get<double>() would throw and end the test.
  if (!value.is_number()) return value.dump();
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value.get<double>());
  return text;
}

// Splits at line feeds. The one that ends the last line adds no empty entry, so "a\nb\n" gives two
// lines, while an empty line in the middle is kept. Empty text gives no lines, which is how a run
// without messages compares equal to an empty list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The fields of a line that quotes none.
std::vector<std::string> Fields(const std::string& line, char delimiter) {
  // Starting with one empty field keeps empty cells countable: "a,,b," gives four fields, the
  // second and the last empty, and an empty line gives one. The check of a row against its header
  // depends on this count.
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == delimiter)
      fields.emplace_back();
    else
      fields.back().push_back(c);
  }
  return fields;
}

}  // namespace

// The worked case's operation with a gear of whole numbers (β1 = 15°, m = 3): every figure in
// JSON is the calculation's to the bit for the same fields, those that do not depend on the gear
// are the worked case's, and the text shows them in the words of either language.
TEST(Operation, WorkedCaseWithAWholeNumberGear) {
  const ProgramRun json = RunProgram(Join(Join(Gear("15", "3"), kWorked), {"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  // The fourth text stands where the feed does, as in the {40, 15, 3, -2, 1} further down. It is 0
  // here because the feeds of the two cuts, -2 and -1, come from the operation's own fields.
  calc::TPlungeInput gear = calc::ConvertInputs("40", "15", "3", "0", '.');
  const calc::TOperationInputs inputs = calc::ConvertOperation(WorkedRequest(), calc::gtHelical);
  ASSERT_TRUE(inputs.Succeeded());
  // Calls the calculation directly, past the command line, so a difference in the loop below
  // points to the way options are read or figures are written.
  const calc::TOperationResult want = calc::CalcOperation(calc::gtHelical, gear, inputs.Input);
  for (const auto& [key, figure] : Figures(want)) {
    // Checked before the optional is read. It also requires that the full set of fields leaves no
    // figure empty.
    ASSERT_TRUE(figure) << key;
    // Exact equality is meant: JSON has to carry enough digits to give back the same double. at()
    // throws on a missing key, which fails the test, and so the plain [] lookups on this constant
    // document below can rely on the keys being there.
    EXPECT_EQ(doc.at(key).get<double>(), *figure) << key;
  }
  // By hand: n0 = 1000·v/(π·80); 40 mm of rapids at 2000 mm/min per cut; 0.5 + 0.04/2 per
  // piece; h = 2.25·3.
  const struct {
    // In numbers: 1000·60/(π·80) = 238.7324 and 1000·80/(π·80) = 318.3099; (20 + 20)/2000 = 0.02
    // per cut and 0.04 for both; the two blanks share that, so 0.5 + 0.02 = 0.52; and 2.25·3 =
    // 6.75.
    const char* key;
    int decimals;
    const char* shown;
  } byHand[] = {
      {"roughing_n0", 4, "238.7324"},
      {"finishing_n0", 4, "318.3099"},
      {"roughing_rapids_min", 4, "0.0200"},
      {"finishing_rapids_min", 4, "0.0200"},
      {"rapids_min", 4, "0.0400"},
      {"auxiliary_time_min", 4, "0.5200"},
      {"depth", 3, "6.750"},
  };
  for (const auto& row : byHand)
    EXPECT_EQ(Digits(doc[row.key], row.decimals), row.shown) << row.key;
  EXPECT_EQ(doc["finishing_cut"], true);
  EXPECT_EQ(doc["depth_default"], true);
  // The quotient is 491.565, and the count is its whole part, not the nearest whole number: a part
  // begun but not finished within the tool life does not count.
  EXPECT_EQ(doc["parts_per_sharpening"], 491);
  // The arguments are z, β1, m, S and the variant. This ties the operation's roughing cut to the
  // single-cut calculation for the same gear.
  EXPECT_EQ(doc["roughing_los"], calc::CalcPlungeLength(calc::gtHelical, {40, 15, 3, -2, 1}));
  // With each field given or defaulted the three lists are still present, as empty arrays and not
  // as null.
  EXPECT_EQ(doc["not_given"], nlohmann::json::array());
  EXPECT_EQ(doc["left_out"], nlohmann::json::array());
  EXPECT_EQ(doc["issues"], nlohmann::json::array());

  const struct {
    const char* lang;
    // The order matters because both cuts use the same labels: the hob speed of 239 rpm has to
    // come after the roughing heading and that of 318 after the finishing one.
    std::vector<std::string> lines;  // among the lines, in this order
  } texts[] = {
      {"en",
       {"Roughing cut", "  Hob speed n₀: 239 rpm (238.7324)", "Finishing cut",
        "  Hob speed n₀: 318 rpm (318.3099)", "Radial infeed",
        "  Infeed depth h: 6.75 mm (default 2.25·m)", "  Handling time Th per piece: 0.5200 min",
        "  Parts per sharpening q: 491 (491.565)", "  Hob cost per part: 13.37 RUB"}},
      {"ru",
       {"Черновой проход", "  Частота вращения фрезы n₀: 239 об/мин (238.7324)", "Чистовой проход",
        "  Частота вращения фрезы n₀: 318 об/мин (318.3099)", "Радиальное врезание",
        "  Вспомогательное время Tв на деталь: 0.5200 мин",
        "  Стоимость фрезы на деталь: 13.37 руб."}},
  };
  for (const auto& t : texts) {
    const ProgramRun run = RunProgram(Join(Join(Gear("15", "3"), kWorked), {"--lang", t.lang}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    auto at = lines.begin();
    for (const std::string& line : t.lines) {
      // The search goes on from the last match, which is what enforces the order. Once a line is
      // not found, the position stays at the end and the remaining lines of that language are
      // reported as well, so the first failure is the one to look at.
      at = std::find(at, lines.end(), line);
      EXPECT_NE(at, lines.end()) << t.lang << ": " << line << " in\n" << run.out;
    }
  }
}

// The worked case of the README, with m = 2.5 and β1 = 15°30' as a drawing gives them.
TEST(Operation, WorkedCase) {
  // 15°30' is 15.5°. The angle enters the parts per sharpening: 12·(100/7.86)·4 = 610.687, divided
  // by the tooth length of one gear in metres, 40·0.030/cos 15.5° = 1.24529, is 490.397.
  const Args args = Join(Gear("15°30'", "2.5"), kWorked);
  const ProgramRun text = RunProgram(Join(args, {"--lang", "ru"}));
  ASSERT_EQ(text.status, 0) << text.err;
  // The whole output is compared, so a changed label, order or rounding shows here. The roughing
  // stroke is 5.9055 + 2·30 + 5 + 5 = 75.9055, and its time 40·75.9055/(238.7324·2) = 6.3590.
  // Infeed takes 40·5.625/(238.7324·0.5) = 1.8850. The three times shared by two blanks give
  // 8.9531; with 0.52 of handling 9.4731; times 1.08 is 10.2310; plus 30/100 is 10.5310. The hob
  // costs (60000 + 15·3000)/(16·490) = 13.39 a part, the machine 10.5310/60·1800 = 315.93.
  EXPECT_EQ(text.out,
            "Черновой проход\n"
            "  Номер варианта обработки: 1\n"
            "  Подача S: -2 мм/об\n"
            "  Величина врезания Los: 5.9055 мм\n"
            "  Частота вращения фрезы n₀: 239 об/мин (238.7324)\n"
            "  Рабочий ход L: 75.9055 мм\n"
            "  Основное время прохода на пакет: 6.3590 мин\n"
            "  Быстрые перемещения на пакет: 0.0200 мин\n"
            "Чистовой проход\n"
            "  Номер варианта обработки: 1\n"
            "  Подача S: -1 мм/об\n"
            "  Величина врезания Los: 6.88975 мм\n"
            "  Частота вращения фрезы n₀: 318 об/мин (318.3099)\n"
            "  Рабочий ход L: 76.88975 мм\n"
            "  Основное время прохода на пакет: 9.6623 мин\n"
            "  Быстрые перемещения на пакет: 0.0200 мин\n"
            "Радиальное врезание\n"
            "  Глубина врезания h: 5.625 мм (по умолчанию 2.25·m)\n"
            "  Время радиального врезания Tᵣ на пакет: 1.8850 мин\n"
            "Быстрые перемещения\n"
            "  Быстрые перемещения на пакет: 0.0400 мин\n"
            "Штучное время\n"
            "  Основное время Tₒ на деталь: 8.9531 мин\n"
            "  Вспомогательное время Tв на деталь: 0.5200 мин\n"
            "  Оперативное время Tоп: 9.4731 мин\n"
            "  Штучное время Tшт: 10.2310 мин\n"
            "  Штучно-калькуляционное время Tшт-к: 10.5310 мин\n"
            "Стойкость фрезы и стоимость операции\n"
            "  Деталей за переточку q: 490 (490.397)\n"
            "  Осевое передвижение фрезы на деталь: 0.2041 мм\n"
            "  Осевое передвижение фрезы на пакет: 0.4082 мм\n"
            "  Стоимость фрезы на деталь: 13.39 руб.\n"
            "  Стоимость станочного времени на деталь: 315.93 руб.\n"
            "  Стоимость операции на деталь: 329.32 руб.\n");
  const ProgramRun json = RunProgram(Join(args, {"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  const struct {
    // The same figures as in the text above, taken from JSON and rounded here. The shift per part
    // divides by the whole count, 100/490 = 0.2041; dividing by the quotient 490.397 would give
    // 0.2039. Two blanks make it 0.4082 per stack.
    const char* key;
    int decimals;
    const char* shown;
  } rows[] = {
      {"roughing_los", 5, "5.90550"},         {"finishing_los", 5, "6.88975"},
      {"roughing_n0", 4, "238.7324"},         {"finishing_n0", 4, "318.3099"},
      {"roughing_stroke", 5, "75.90550"},     {"finishing_stroke", 5, "76.88975"},
      {"roughing_time_min", 4, "6.3590"},     {"finishing_time_min", 4, "9.6623"},
      {"plunge_time_min", 4, "1.8850"},       {"depth", 3, "5.625"},
      {"machining_time_min", 4, "8.9531"},    {"auxiliary_time_min", 2, "0.52"},
      {"operating_time_min", 4, "9.4731"},    {"piece_time_min", 4, "10.2310"},
      {"piece_setup_time_min", 4, "10.5310"}, {"parts_per_sharpening", 0, "490"},
      {"parts_quotient", 3, "490.397"},       {"shift_per_part", 4, "0.2041"},
      {"shift_per_stack", 4, "0.4082"},       {"hob_cost", 2, "13.39"},
      {"machine_cost", 2, "315.93"},          {"operation_cost", 2, "329.32"},
  };
  for (const auto& row : rows) EXPECT_EQ(Digits(doc[row.key], row.decimals), row.shown) << row.key;
  EXPECT_EQ(doc["cost_currency"], "руб.");
}

// One cut on one blank with nothing more is today's single-cut time to the bit; every field left
// out is listed by its column's name, its figures are null (the key stays), and the text says
// which fields were not given and which terms were left out. --finishing alone adds the cut with
// the roughing cut's variant and overtravel, its feed and speed not given.
TEST(Operation, EmptyFieldsAreLeftOutAndSaid) {
  // The hob speed is given directly, so no hob diameter or cutting speed is needed. The tests
  // below add options to this list, and it is --blanks or a data format that turns the single-cut
  // run into an operation.
  const Args today = Join(Gear("15", "3"), {"--face-width", "30", "--overrun", "5", "--starts", "1",
                                            "--hob-speed", "240"});
  const ProgramRun single = RunProgram(Join(today, {"--raw"}));
  ASSERT_EQ(single.status, 0) << single.err;
  const std::vector<std::string> raw = Lines(single.out);  // Los, "L = ", "T_o = "
  // Has to hold before the lines are indexed below.
  ASSERT_EQ(raw.size(), 3u) << single.out;

  const ProgramRun json = RunProgram(Join(today, {"--blanks", "1", "--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  // Raw text reads back to the same double, so equality can be exact. The prefixes are cut off by
  // length: "L = " has 4 characters and "T_o = " has 6.
  EXPECT_EQ(doc["roughing_los"].get<double>(), std::stod(raw[0]));
  EXPECT_EQ(doc["roughing_stroke"].get<double>(), std::stod(raw[1].substr(4)));
  EXPECT_EQ(doc["roughing_time_min"].get<double>(), std::stod(raw[2].substr(6)));
  // With one blank and no infeed time there is nothing to add or to share, so the time per piece
  // is the time of the cut.
  EXPECT_EQ(doc["machining_time_min"], doc["roughing_time_min"]);
  EXPECT_EQ(doc["piece_setup_time_min"], doc["roughing_time_min"]);  // no allowance, no set-up
  for (const char* key :
       {"roughing_rapids_min", "plunge_time_min", "rapids_min", "auxiliary_time_min",
        "parts_per_sharpening", "hob_cost", "machine_cost", "operation_cost", "finishing_los",
        "finishing_time_min", "finishing_error", "roughing_error"}) {
    // The key has to be present even for a cut that was not asked for, so that readers of the data
    // always find the same set. It is checked first because [] on a constant document must not be
    // given a missing key.
    ASSERT_TRUE(doc.contains(key)) << key;
    EXPECT_TRUE(doc[key].is_null()) << key;
  }
  EXPECT_EQ(doc["finishing_cut"], false);
  // The comparison covers the order too. No finishing field is named although the finishing
  // figures are null, because without a finishing cut there was nothing to give.
  EXPECT_EQ(doc["not_given"],
            nlohmann::json({"roughing_approach", "roughing_return", "radial_feed", "rapid_rate",
                            "handling_time", "servicing_allowance", "rest_allowance", "setup_time",
                            "batch_size", "hob_gashes", "shift_length", "axial_pitch", "tool_life",
                            "sharpenings", "hob_price", "sharpening_cost", "machine_rate"}));
  // These are terms of the calculation, not fields. One term can stand for several missing fields:
  // the hob cost is a single entry, though its price, sharpenings, gashes and more are all absent.
  EXPECT_EQ(doc["left_out"],
            nlohmann::json({"plunge", "roughing_rapids", "handling", "servicing_allowance",
                            "rest_allowance", "setup_share", "hob_cost", "machine_cost"}));

  // Without --blanks there is no stroke: p is never taken as 1.
  const ProgramRun noBlanks = RunProgram(Join(today, {"--format", "json"}));
  // A missing field is no error: the run still succeeds and says what it could not work out.
  ASSERT_EQ(noBlanks.status, 0) << noBlanks.err;
  const nlohmann::json without = nlohmann::json::parse(noBlanks.out);
  EXPECT_TRUE(without["roughing_stroke"].is_null());
  EXPECT_EQ(without["not_given"][0], "blanks");

  const ProgramRun en = RunProgram(Join(today, {"--blanks", "1", "--lang", "en"}));
  ASSERT_EQ(en.status, 0) << en.err;
  // A figure without a value is shown as a dash on its usual line. The line feeds on both sides
  // make the match cover the whole line.
  EXPECT_NE(en.out.find("\n  Radial infeed time Tr per stack: —\n"), std::string::npos) << en.out;
  // The text ends within the list on purpose: it fixes the start of the line and the first names,
  // with the cut in brackets where both cuts have such a field, and leaves the rest to the JSON
  // check above.
  EXPECT_NE(en.out.find("\nNot given: Rapid approach (roughing cut), Rapid return (roughing cut), "
                        "Radial feed per work revolution Sr,"),
            std::string::npos)
      << en.out;
  EXPECT_NE(en.out.find("\nLeft out: radial infeed, "), std::string::npos) << en.out;
  const ProgramRun ru = RunProgram(Join(today, {"--blanks", "1", "--lang", "ru"}));
  EXPECT_NE(ru.out.find("\nНе задано: Быстрый подвод (черновой проход), "), std::string::npos)
      << ru.out;
  EXPECT_NE(ru.out.find("\nНе учтено: радиальное врезание, "), std::string::npos) << ru.out;

  const ProgramRun finishing =
      RunProgram(Join(today, {"--blanks", "1", "--finishing", "--format", "json"}));
  ASSERT_EQ(finishing.status, 0) << finishing.err;
  const nlohmann::json f = nlohmann::json::parse(finishing.out);
  EXPECT_EQ(f["finishing_cut"], true);
  EXPECT_TRUE(f["finishing_los"].is_null());
  const nlohmann::json& notGiven = f["not_given"];
  // Feed and hob speed are not taken over from the roughing cut, so they are reported as missing;
  // the overrun is taken over and must not be in the list.
  EXPECT_NE(std::find(notGiven.begin(), notGiven.end(), "finishing_feed"), notGiven.end());
  EXPECT_NE(std::find(notGiven.begin(), notGiven.end(), "finishing_hob_speed"), notGiven.end());
  EXPECT_EQ(std::find(notGiven.begin(), notGiven.end(), "finishing_overrun"), notGiven.end());
  // A finishing field implies the cut; its variant defaults to the roughing cut's.
  const ProgramRun implied =
      RunProgram(Join(today, {"--blanks", "1", "--finishing-feed=-1", "--finishing-hob-speed",
                              "300", "--format", "json"}));
  const nlohmann::json i = nlohmann::json::parse(implied.out);
  EXPECT_EQ(i["finishing_cut"], true);
  // The finishing feed of -1 with the roughing cut's variant 1, as no finishing variant was given.
  EXPECT_EQ(i["finishing_los"], calc::CalcPlungeLength(calc::gtHelical, {40, 15, 3, -1, 1}));
  // JSON numbers compare by value, so it does not matter whether 300 was written as a whole number
  // or with a fraction.
  EXPECT_EQ(i["finishing_n0"], 300);
}

// CSV, TSV and JSON write the same bytes whatever the language, under the same keys in the same
// order, ASCII; the currency is the one typed, «руб.» by default there as in Russian text, and
// "RUB" in English text.
TEST(Operation, DataFormatsAreTheSameInEveryLanguage) {
  const Args args = Join(Gear("15", "3"), kWorked);
  std::vector<std::string> keys;
  for (const char* format : {"csv", "tsv", "json"}) {
    const Args run = Join(args, {"--format", format});
    const ProgramRun en = RunProgram(Join(run, {"--lang", "en"}));
    const ProgramRun ru = RunProgram(Join(run, {"--lang", "ru"}));
    // Without --lang the language comes from the environment. LC_ALL is emptied because a value
    // set there would take precedence over LANG and hide the Russian locale.
    const ProgramRun env = RunProgram(run, "", {{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}});
    ASSERT_EQ(en.status, 0) << en.err;
    EXPECT_EQ(en.out, ru.out) << format;
    EXPECT_EQ(en.out, env.out) << format;
    std::vector<std::string> these;
    if (std::string(format) == "json") {
      // The ordered type keeps the keys as written. The plain json type sorts them by name, and
      // the order could then not be compared with the columns of CSV and TSV.
      const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(en.out);  // in its order
      for (const auto& item : doc.items()) these.push_back(item.key());
      EXPECT_EQ(doc["cost_currency"], "руб.");
    } else {
      const std::vector<std::string> lines = Lines(en.out);
      // One header and one row of figures. The line numbers are used as indexes just below, so the
      // count is required first.
      ASSERT_EQ(lines.size(), 2u) << en.out;
      const char delimiter = std::string(format) == "csv" ? ',' : '\t';
      these = Fields(lines[0], delimiter);
      EXPECT_EQ(Fields(lines[1], delimiter).size(), these.size()) << lines[1];
    }
    // The first format, csv, sets the keys that the other two are compared with.
    if (keys.empty()) keys = these;
    EXPECT_EQ(these, keys) << format;
  }
  // A byte of a UTF-8 letter falls outside these ranges whether char is signed or not, and so do
  // capitals, spaces and brackets; a label translated or copied from the text output would be
  // caught.
  for (const std::string& key : keys)
    for (const char c : key)
      EXPECT_TRUE(c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << key;

  const ProgramRun en = RunProgram(Join(args, {"--lang", "en"}));
  EXPECT_NE(en.out.find("  Operation cost per part: 339.98 RUB\n"), std::string::npos) << en.out;
  // A typed currency replaces the default in data and text alike, in either language. It is only a
  // label: the amount stays 339.98.
  const ProgramRun euro = RunProgram(Join(args, {"--currency", "EUR", "--format", "json"}));
  EXPECT_EQ(nlohmann::json::parse(euro.out)["cost_currency"], "EUR");
  const ProgramRun euroText = RunProgram(Join(args, {"--currency", "EUR", "--lang", "ru"}));
  EXPECT_NE(euroText.out.find("  Стоимость операции на деталь: 339.98 EUR\n"), std::string::npos)
      << euroText.out;
  // --raw writes the figures of the delimited forms as the shortest text of their doubles.
  const ProgramRun raw = RunProgram(Join(args, {"--format", "csv", "--raw"}));
  ASSERT_EQ(raw.status, 0) << raw.err;
  const std::vector<std::string> header = Fields(Lines(raw.out)[0], ',');
  const std::vector<std::string> cells = Fields(Lines(raw.out)[1], ',');
  const nlohmann::json doc =
      nlohmann::json::parse(RunProgram(Join(args, {"--format", "json"})).out);
  for (const char* key : {"roughing_n0", "machining_time_min", "operation_cost"}) {
    // The column is found by name, not by a fixed position. For a key missing from the header the
    // index is the header's length, which the next check stops before the row is read.
    const size_t at = std::find(header.begin(), header.end(), key) - header.begin();
    ASSERT_LT(at, cells.size()) << key;
    // The cell must be the raw form of the very double that JSON gives, which also shows that the
    // two formats carry the same unrounded figure.
    EXPECT_EQ(cells[at], cli::FormatRaw(doc[key].get<double>())) << key;
  }
}

// A refused field names its option and text, every refused one on its own line, with no
// result; a finishing variant the gear type lacks is a usage error as --variant's is; what stops
// a cut's figure is said after the result, which still comes; the rules between the options.
TEST(Operation, ErrorsAndRules) {
  // The gear and the time options are kept apart so that some cases can leave the time options out
  // and reach the rules that ask for --face-width.
  const Args gear = Gear("15", "3");
  const Args time = {"--face-width", "30", "--overrun", "5", "--starts", "1", "--hob-speed", "240"};
  const Args single = Join(gear, time);
  const struct {
    Args args;
    // 0 for a run that succeeds, 1 for a value that is refused or a figure that cannot be
    // computed, 2 for options that do not go together or a variant the gear type does not have.
    // Thus '0' for --blanks gives 1, while --blanks without --face-width gives 2.
    int status;
    // In the order printed. A text that is no number for its field and one too large for a double,
    // such as 1e400, have different messages.
    std::vector<std::string> err;  // the lines of standard error, without the hint to --help
    // Whether standard output holds anything. It can be true with status 1: a finishing feed of 0
    // leaves that cut without a time, yet the other figures are still written.
    bool output;
  } cases[] = {
      {Join(single, {"--blanks", "0", "--spacer=-1"}),
       1,
       {"hobcalc-cli: --blanks: '0' is not a whole number >= 1",
        "hobcalc-cli: --spacer: '-1' is not a number >= 0 with the decimal separator '.'"},
       false},
      {Join(single, {"--radial-feed", "0,5", "--batch-size", "2.5", "--sharpenings=-1"}),
       1,
       {"hobcalc-cli: --radial-feed: '0,5' is not a number > 0 with the decimal separator '.'",
        "hobcalc-cli: --batch-size: '2.5' is not a whole number >= 1",
        "hobcalc-cli: --sharpenings: '-1' is not a whole number >= 0"},
       false},
      {Join(single, {"--finishing-feed", "1", "--hob-price", "1e400"}),
       1,
       {"hobcalc-cli: --hob-price: '1e400' is too large"},
       false},
      {Join(single, {"--finishing-variant", "9"}),
       2,
       {"hobcalc-cli: --finishing-variant: '9' is not a machining variant of the gear type"},
       false},
      {Join(single, {"--hob-diameter", "80", "--finishing-cutting-speed", "0"}),
       1,
       {"hobcalc-cli: --finishing-cutting-speed: '0' is not a number > 0 with the decimal "
        "separator '.'"},
       false},
      // S = 0 leaves the cut without a time, z·L over a zero feed.
      {Join(single, {"--blanks", "1", "--finishing-feed", "0"}),
       1,
       {"hobcalc-cli: --finishing-feed: the machining time is not defined for S = 0"},
       true},
      // The model overflows for the finishing cut's feed.
      {{"-g",
        "spur",
        "-v",
        "1",
        "-z",
        "30",
        "-m",
        "4",
        "-s",
        "1",
        "--face-width",
        "30",
        "--overrun",
        "5",
        "--starts",
        "1",
        "--hob-speed",
        "240",
        "--blanks",
        "1",
        "--finishing-feed",
        "1e160"},
       1,
       {"hobcalc-cli: Floating point overflow"},
       true},
      // The roughing cut by n0, the finishing cut by v with the hob diameter.
      {Join(single, {"--blanks", "1", "--finishing-cutting-speed", "80", "--hob-diameter", "80"}),
       0,
       {},
       true},
      {Join(single, {"--hob-diameter", "80"}),
       2,
       {"hobcalc-cli: --hob-diameter requires --cutting-speed or --finishing-cutting-speed"},
       false},
      {Join(single, {"--finishing-cutting-speed", "80"}),
       2,
       {"hobcalc-cli: --finishing-cutting-speed requires --hob-diameter"},
       false},
      {Join(single, {"--finishing-hob-speed", "1", "--finishing-cutting-speed", "2",
                     "--hob-diameter", "80"}),
       2,
       {"hobcalc-cli: --finishing-hob-speed excludes --finishing-cutting-speed"},
       false},
      {Join(gear, {"--blanks", "1"}), 2, {"hobcalc-cli: --blanks requires --face-width"}, false},
      {Join(gear, {"--format", "json"}),
       2,
       {"hobcalc-cli: --format needs --all, --sweep, --list, --show or --face-width"},
       false},
      {Join(single, {"--blanks", "1", "--raw"}),
       2,
       {"hobcalc-cli: --raw needs --format csv, tsv or json with the operation"},
       false},
      {{"--all", "-g",       "helical", "-z",          "40",           "-b",         "15",
        "-m",    "3",        "-s",      "1",           "--face-width", "30",         "--overrun",
        "5",     "--starts", "1",       "--hob-speed", "240",          "--finishing"},
       2,
       {"hobcalc-cli: --all excludes --finishing"},
       false},
      {{"--batch", "-", "--currency", "EUR"},
       2,
       {"hobcalc-cli: --batch excludes --currency"},
       false},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(c.args);
    // The command line in one piece, shown with a failure, since the cases have no names.
    std::string line;
    for (size_t i = 0; i < c.args.size(); ++i) line += " " + c.args[i];
    EXPECT_EQ(run.status, c.status) << line << "\n" << run.err;
    std::vector<std::string> err = Lines(run.err);
    // The hint is dropped only where it is the last line; anywhere else it stays in the list and
    // fails the comparison.
    if (!err.empty() && err.back() == "Run with --help for more information.") err.pop_back();
    // Whole lists are compared, so an extra message fails as much as a missing one.
    EXPECT_EQ(err, c.err) << line;
    // Only the presence of a result is checked here; its figures are the business of the tests
    // above.
    EXPECT_EQ(!run.out.empty(), c.output) << line << "\n" << run.out;
  }
}
