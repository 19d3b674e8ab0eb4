/*
 * Compares an operation's figures with a machine's limits, which arrive as text, and words the
 * findings in Russian or English. CheckEquipment reads the limits first, then records each breach
 * as a pair of numbers and looks up the nearest speed and feed steps; the text functions turn
 * those results into sentences afterwards. A limit that is empty or unreadable drops its own check
 * and leaves the others running, and the unreadable ones are collected for a notice. The remaining
 * functions read a hob's hand from text and pass a library hob's or machine's texts on to the
 * operation's fields.
 */
#include "presentation/equipment_checks.h"

#include <cmath>
#include <exception>

#include "base/ascii.h"
#include "calc/text.h"
#include "presentation/operation_texts.h"
#include "presentation/words.h"

namespace presentation {

namespace {

// A limit's figure: nullopt for an empty text, and for one that is no finite number (then
// listed as unreadable).
std::optional<double> Limit(const std::string& text, char point, MachineLimit which,
                            EquipmentAdvice& advice) {
  // A text of only spaces and tabs counts as not given, so it is not reported as unreadable.
  if (text.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
  try {
    const double value = static_cast<double>(calc::ParseDecimal(text, point));
    // A value that is not finite skips this return and ends at the same listing as a text on which
    // ParseDecimal throws.
    if (std::isfinite(value)) return value;
  } catch (const std::exception&) {
  }
  advice.unreadable.push_back(which);
  return std::nullopt;
}

// The steps of a list, each read as a limit is; an unreadable one makes the whole list so.
std::vector<double> Steps(const std::string& text, char point, MachineLimit which,
                          EquipmentAdvice& advice) {
  std::vector<double> steps;
  size_t at = 0;
  // Blanks, tabs and semicolons separate the steps, in any number: "63; 80 100" gives 63, 80 and
  // 100. A comma is no separator, so it stays inside its step for ParseDecimal to judge.
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(" \t;", at);
    if (start == std::string::npos) break;
    size_t end = text.find_first_of(" \t;", start);
    if (end == std::string::npos) end = text.size();
    // Limit notes a bad step in this scratch object, which is dropped; the caller's advice then
    // gets a single entry for the whole list.
    EquipmentAdvice one;
    const std::optional<double> step = Limit(text.substr(start, end - start), point, which, one);
    // The piece starts with a character that is no blank, so an empty result here means
    // unreadable, not missing.
    if (!step) {
      advice.unreadable.push_back(which);
      // The steps read so far are thrown away too, since a nearest step chosen from half a list
      // could be the wrong one.
      return {};
    }
    // Steps are kept as magnitudes; CheckEquipment puts the feed's sign back on the step it picks.
    steps.push_back(std::fabs(*step));
    at = end;
  }
  return steps;
}

// The largest step at or below |value|, by magnitude.
std::optional<double> StepAtOrBelow(const std::vector<double>& steps, double value) {
  // The whole list is scanned, so it need not be sorted: for 90, the steps 100, 63 and 80 give 80.
  // When each step is larger than the value, or there are none, the result stays empty.
  std::optional<double> best;
  for (const double step : steps)
    if (step <= std::fabs(value) && (!best || step > *best)) best = step;
  return best;
}

// A missing figure or limit is never over, and a figure equal to its limit passes. Callers may
// dereference both once this returns true.
bool Over(const std::optional<double>& value, const std::optional<double>& limit) {
  return value && limit && *value > *limit;
}

std::string Figure(double value, char point) {
  return calc::FormatResultText(value, point, false);
}

// A figure the operation worked out, as its results write it: to `decimals` places, trailing
// zeros dropped.
std::string Worked(double value, int decimals, char point) {
  std::string text = OperationFigureText(value, decimals, point);
  // Without a decimal point the zeros belong to the number: this return keeps "100" from being cut
  // down to "1". With one, "12.50000" becomes "12.5", and "80.0000" becomes "80" once the bare
  // point is removed below.
  if (text.find(point) == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == point) text.pop_back();
  return text;
}

}  // namespace

EquipmentAdvice CheckEquipment(const MachineLimits& machine, const EquipmentInputs& inputs,
                               char point) {
  EquipmentAdvice advice;
  // The order of these reads is the order in which unreadable limits are later listed to the user.
  const auto module = Limit(machine.largestModule, point, MachineLimit::LargestModule, advice);
  const auto blank =
      Limit(machine.largestBlankDiameter, point, MachineLimit::LargestBlankDiameter, advice);
  const auto stroke = Limit(machine.axialStroke, point, MachineLimit::AxialStroke, advice);
  const auto swivel = Limit(machine.helixSwivel, point, MachineLimit::HelixSwivel, advice);
  const auto low = Limit(machine.hobSpeedMin, point, MachineLimit::HobSpeedMin, advice);
  const auto high = Limit(machine.hobSpeedMax, point, MachineLimit::HobSpeedMax, advice);
  const std::vector<double> speeds =
      Steps(machine.speedSteps, point, MachineLimit::SpeedSteps, advice);
  const std::vector<double> feeds =
      Steps(machine.feedSteps, point, MachineLimit::FeedSteps, advice);

  auto warn = [&](EquipmentWarning warning, double value, double limit) {
    advice.warnings.push_back({warning, value, limit});
  };
  if (Over(inputs.module, module)) warn(EquipmentWarning::ModuleTooLarge, *inputs.module, *module);
  if (Over(inputs.blankDiameter, blank))
    warn(EquipmentWarning::BlankTooLarge, *inputs.blankDiameter, *blank);
  if (Over(inputs.stroke, stroke)) warn(EquipmentWarning::StrokeTooLong, *inputs.stroke, *stroke);
  // Both angles are compared by magnitude, so β1 = −30 against a swivel of 25 warns. The finding
  // keeps the sign of the angle but holds the limit as positive.
  if (inputs.helixAngle && swivel && std::fabs(*inputs.helixAngle) > std::fabs(*swivel))
    warn(EquipmentWarning::HelixBeyondSwivel, *inputs.helixAngle, std::fabs(*swivel));
  if (inputs.hobSpeed && low && *inputs.hobSpeed < *low)
    warn(EquipmentWarning::HobSpeedBelowRange, *inputs.hobSpeed, *low);
  if (Over(inputs.hobSpeed, high))
    warn(EquipmentWarning::HobSpeedAboveRange, *inputs.hobSpeed, *high);
  // Zero stands for an unknown hand, which is also what HandFromText returns for a text it does
  // not recognise, so the check needs both hands. The hands travel in the finding as numbers of
  // which only the sign is read later.
  if (inputs.hobHand != 0 && inputs.variantK0 != 0 && inputs.hobHand != inputs.variantK0)
    warn(EquipmentWarning::HandDisagrees, inputs.hobHand, inputs.variantK0);

  // The step is looked up whether or not the speed raised a warning, and stays empty if the
  // machine lists none low enough.
  if (inputs.hobSpeed) advice.hobSpeedStep = StepAtOrBelow(speeds, *inputs.hobSpeed);
  if (inputs.feed) {
    advice.feedStep = StepAtOrBelow(feeds, *inputs.feed);
    // The lookup works on magnitudes, so a negative feed gets its sign back here: S = −2.3 with
    // the steps 2 and 2.5 gives −2.
    if (advice.feedStep && std::signbit(*inputs.feed)) advice.feedStep = -*advice.feedStep;
  }
  return advice;
}

// Gives 1 for a right hand, −1 for a left one and 0 for anything else, an empty text included.
// Surrounding blanks and tabs are ignored.
int HandFromText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // The words from HandWord are lowered in the same way before the comparison, so the case of
  // Latin letters does not matter.
  const std::string word = base::AsciiLower(std::string(text));
  for (const int hand : {1, -1}) {
    // The words of the set-up table in either language and spelling, the other genders of the
    // Russian adjective, and the sign.
    for (const Language language : {Language::Russian, Language::English})
      for (const Spelling spelling : {Spelling::Data, Spelling::Shown})
        if (word == base::AsciiLower(HandWord(hand, language, spelling))) return hand;
    const char* const others[] = {hand > 0 ? "правая" : "левая", hand > 0 ? "Правая" : "Левая",
                                  hand > 0 ? "правый" : "левый", hand > 0 ? "+1" : "-1"};
    for (const char* other : others)
      if (word == other) return hand;
  }
  if (word == "1") return 1;
  // This is minus one written with the typographic minus sign U+2212; the form with an ASCII
  // hyphen is matched in the loop above.
  if (word ==
      "\u2212"
      "1")
    return -1;
  return 0;
}

namespace {

struct Words {
  const char* russian;
  const char* english;
};

// %1 the operation's figure, %2 the machine's.
Words WarningWords(EquipmentWarning warning) {
  // There is no default case, which lets a compiler point out an unhandled enumerator.
  // HandDisagrees leaves the switch for the return at the end, and so would a new warning without
  // a case, taking the wording about hands.
  switch (warning) {
    case EquipmentWarning::ModuleTooLarge:
      return {"Модуль m = %1 мм больше наибольшего для станка (%2 мм)",
              "Module m = %1 mm is over the machine's largest (%2 mm)"};
    case EquipmentWarning::BlankTooLarge:
      return {"Диаметр заготовки %1 мм больше наибольшего для станка (%2 мм)",
              "Blank diameter %1 mm is over the machine's largest (%2 mm)"};
    case EquipmentWarning::StrokeTooLong:
      return {"Рабочий ход L = %1 мм больше осевого хода станка (%2 мм)",
              "Length of cut L = %1 mm is over the machine's axial stroke (%2 mm)"};
    case EquipmentWarning::HelixBeyondSwivel:
      return {"Угол β1 = %1° больше наибольшего поворота фрезерного суппорта (%2°)",
              "Helix angle β1 = %1° is beyond the machine's hob head swivel (%2°)"};
    case EquipmentWarning::HobSpeedBelowRange:
      return {"Частота n₀ = %1 об/мин ниже наименьшей для станка (%2 об/мин)",
              "Hob speed n₀ = %1 rpm is below the machine's lowest (%2 rpm)"};
    case EquipmentWarning::HobSpeedAboveRange:
      return {"Частота n₀ = %1 об/мин выше наибольшей для станка (%2 об/мин)",
              "Hob speed n₀ = %1 rpm is above the machine's highest (%2 rpm)"};
    case EquipmentWarning::HandDisagrees:
      break;
  }
  return {"Направление витков фрезы (%1) не совпадает с K0 варианта (%2)",
          "The hob's hand (%1) disagrees with the variant's K0 (%2)"};
}

std::string Fill(const Words& words, Language language, const std::string& first,
                 const std::string& second) {
  // The pattern is walked once and inserted values are not searched again, so a "%2" inside the
  // first value stays as it is. Copying byte by byte keeps the Cyrillic intact, because '%' never
  // occurs within a multi-byte UTF-8 character.
  std::string text;
  for (const char* p = language == Language::English ? words.english : words.russian; *p; ++p) {
    if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
      text += p[1] == '1' ? first : second;
      // Steps over the digit; the loop's own increment then leaves the placeholder behind.
      ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

}  // namespace

std::string EquipmentWarningText(const EquipmentFinding& finding, char point, Language language) {
  const Words words = WarningWords(finding.warning);
  if (finding.warning == EquipmentWarning::HandDisagrees) {
    // The finding holds both hands as numbers, and their signs are turned back into 1 or −1 for
    // HandWord.
    const int hob = finding.value > 0 ? 1 : -1, variant = finding.limit > 0 ? 1 : -1;
    return Fill(words, language, HandWord(hob, language, Spelling::Shown),
                HandWord(variant, language, Spelling::Shown));
  }
  // L to 5 decimals and n₀ to 4, as the operation's results write them; the typed figures as
  // read.
  std::string value = Figure(finding.value, point);
  if (finding.warning == EquipmentWarning::StrokeTooLong) value = Worked(finding.value, 5, point);
  if (finding.warning == EquipmentWarning::HobSpeedBelowRange ||
      finding.warning == EquipmentWarning::HobSpeedAboveRange)
    value = Worked(finding.value, 4, point);
  // The limit is written as read for every warning; only a stroke or hob speed worked out by the
  // operation is rounded.
  return Fill(words, language, value, Figure(finding.limit, point));
}

std::string HobSpeedStepText(double step, char point, Language language) {
  // The sentence has no second placeholder, so the last argument is left empty.
  return Fill({"Ближайшая ступень станка не выше: %1 об/мин",
               "The machine's nearest step at or below: %1 rpm"},
              language, Figure(step, point), {});
}

std::string FeedStepText(double step, char point, Language language) {
  return Fill({"Ближайшая ступень подачи станка не выше: %1 мм/об",
               "The machine's nearest feed step at or below: %1 mm/rev"},
              language, Figure(step, point), {});
}

namespace {

Words LimitWords(MachineLimit limit) {
  // As in WarningWords, the last enumerator breaks out to the final return, so a limit added
  // without a case would be called feed steps.
  switch (limit) {
    case MachineLimit::LargestModule:
      return {"наибольший модуль", "largest module"};
    case MachineLimit::LargestBlankDiameter:
      return {"наибольший диаметр заготовки", "largest blank diameter"};
    case MachineLimit::AxialStroke:
      return {"осевой ход", "axial stroke"};
    case MachineLimit::HelixSwivel:
      return {"поворот фрезерного суппорта", "hob head swivel"};
    case MachineLimit::HobSpeedMin:
      return {"наименьшая частота фрезы", "lowest hob speed"};
    case MachineLimit::HobSpeedMax:
      return {"наибольшая частота фрезы", "highest hob speed"};
    case MachineLimit::SpeedSteps:
      return {"ступени частоты", "speed steps"};
    case MachineLimit::FeedSteps:
      break;
  }
  return {"ступени подачи", "feed steps"};
}

}  // namespace

// An empty list gives an empty text, so there is no notice when each given limit could be read. In
// English, LargestModule and FeedSteps end the sentence with "largest module, feed steps".
std::string UnreadableLimitsText(const std::vector<MachineLimit>& limits, Language language) {
  if (limits.empty()) return {};
  std::string list;
  for (const MachineLimit limit : limits) {
    if (!list.empty()) list += ", ";
    // These names hold no placeholders; Fill serves here just to choose the language.
    list += Fill(LimitWords(limit), language, {}, {});
  }
  return Fill({"Не читаются пределы станка (по ним не проверяется): %1",
               "The machine's limits that cannot be read (nothing is checked against them): %1"},
              language, list, {});
}

std::vector<std::pair<calc::TOperationField, std::string>> HobFieldTexts(const HobChoice& hob) {
  using F = calc::TOperationField;
  std::vector<std::pair<F, std::string>> fields;
  // The list pairs each field with a pointer to the hob's text, so a text is copied only when it
  // is not empty. Empty ones are left out, which lets a caller tell "not recorded" from a value.
  // The texts go on unparsed, and the result owns its copies.
  for (const auto& [field, text] :
       {std::pair{F::HobDiameter, &hob.outsideDiameter}, std::pair{F::Starts, &hob.starts},
        std::pair{F::Gashes, &hob.gashes}, std::pair{F::AxialPitch, &hob.axialPitch},
        std::pair{F::ToolLife, &hob.toolLife}, std::pair{F::Sharpenings, &hob.sharpenings},
        std::pair{F::HobPrice, &hob.price}, std::pair{F::SharpeningCost, &hob.sharpeningCost},
        std::pair{F::ShiftLength, &hob.usableLength}})
    if (!text->empty()) fields.emplace_back(field, *text);
  return fields;
}

std::vector<std::pair<calc::TOperationField, std::string>> MachineFieldTexts(
    const MachineChoice& machine) {
  // An empty rate gives an empty list rather than a field with an empty text, as HobFieldTexts
  // does.
  if (machine.rapidRate.empty()) return {};
  return {{calc::TOperationField::RapidRate, machine.rapidRate}};
}

}  // namespace presentation
