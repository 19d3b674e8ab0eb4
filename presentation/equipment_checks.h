// What the operation's tab says beside its fields about the machine and the hob chosen for it:
// a figure beyond what the machine takes, a hob speed outside its range, a hob hand that
// disagrees with the variant's K0, and the nearest speed and feed steps of the machine at or
// below the typed figure in magnitude. The machine's figures are the texts its record keeps,
// read with the request's decimal separator; a limit left empty or unreadable checks nothing
// (it is listed, so that the tab can say so beside the machine).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/operation.h"
#include "presentation/language.h"

namespace presentation {

// The figures of a machine record that bound an operation, as typed.
struct MachineLimits {
  std::string largestModule;
  std::string largestBlankDiameter;
  std::string axialStroke;
  std::string helixSwivel;  // degrees
  std::string hobSpeedMin, hobSpeedMax;
  std::string speedSteps;  // the steps of n₀, separated by blanks or semicolons
  std::string feedSteps;   // the steps of |S|, the same way
};

enum class MachineLimit {
  LargestModule,
  LargestBlankDiameter,
  AxialStroke,
  HelixSwivel,
  HobSpeedMin,
  HobSpeedMax,
  SpeedSteps,
  FeedSteps,
};

// The operation's figures as read (nullopt: not given or refused).
struct EquipmentInputs {
  std::optional<double> module;         // m, mm
  std::optional<double> blankDiameter;  // the blank's outside diameter, mm
  std::optional<double> stroke;         // L, mm: the length of cut over the stack
  std::optional<double> helixAngle;     // β1, degrees, either sign
  std::optional<double> hobSpeed;       // n₀, rev/min
  std::optional<double> feed;           // S, mm/rev, with its sign
  int hobHand = 0;                      // the hob's: +1 right-hand, −1 left-hand, 0 unknown
  int variantK0 = 0;                    // the variant's K0; 0 for a spur variant or none
};

enum class EquipmentWarning {
  ModuleTooLarge,      // m > the largest module
  BlankTooLarge,       // the blank diameter > the largest
  StrokeTooLong,       // L > the axial stroke
  HelixBeyondSwivel,   // |β1| > the helix swivel
  HobSpeedBelowRange,  // n₀ < the lowest hob speed
  HobSpeedAboveRange,  // n₀ > the highest
  HandDisagrees,       // the hob's hand is not the variant's K0
};

struct EquipmentFinding {
  EquipmentWarning warning;
  double value;  // the operation's figure (the hob's hand for HandDisagrees)
  double limit;  // the machine's (the variant's K0 for HandDisagrees)
};

struct EquipmentAdvice {
  std::vector<EquipmentFinding> warnings;  // in the order of EquipmentWarning
  // The machine's step nearest to n₀ at or below it; none without steps or below them all.
  std::optional<double> hobSpeedStep;
  // The same for |S|, with the sign of S.
  std::optional<double> feedStep;
  std::vector<MachineLimit> unreadable;  // a limit's text that is not a number
};

EquipmentAdvice CheckEquipment(const MachineLimits& machine, const EquipmentInputs& inputs,
                               char point);

// The limits that cannot be read, beside the machine: "Не читаются пределы станка (проверки по ним
// не выполняются): наибольший модуль, ступени подач"; empty for none.
std::string UnreadableLimitsText(const std::vector<MachineLimit>& limits, Language language);

// A hob and a machine of the library as the operation's tab chooses them by name, their
// figures as typed.
struct HobChoice {
  std::string designation;
  std::string outsideDiameter;
  std::string starts;
  std::string hand;
  std::string usableLength;
  std::string gashes;
  std::string axialPitch;
  std::string toolLife;     // KL
  std::string sharpenings;  // Ns
  std::string price;
  std::string sharpeningCost;
};
struct MachineChoice {
  std::string name;
  MachineLimits limits;
  std::string rapidRate;
};
// What the library holds of them, in its order; fault says, in words, why it could not be read.
struct EquipmentChoices {
  std::vector<HobChoice> hobs;
  std::vector<MachineChoice> machines;
  std::string fault;
};

// Where a front end reads them from: the library, asked only when the user wants them.
using EquipmentSource = std::function<EquipmentChoices()>;

// The operation's fields a hob fills, each with the hob's text: dₐ₀, k, i₀, t₀ₛ, Kл, Nₛ, the
// price, the sharpening cost and the usable length b₁. A text the hob leaves empty fills nothing.
std::vector<std::pair<calc::TOperationField, std::string>> HobFieldTexts(const HobChoice& hob);
// The machine's: its rapid rate R.
std::vector<std::pair<calc::TOperationField, std::string>> MachineFieldTexts(
    const MachineChoice& machine);

// The hand a hob record keeps, as typed: "right"/"left" in any ASCII case, «правая»/«левая»
// (and the other genders), or +1/−1; 0 for anything else.
int HandFromText(std::string_view text);

// The warning beside its field: "Модуль 4 мм больше наибольшего для станка 3 мм".
std::string EquipmentWarningText(const EquipmentFinding& finding, char point, Language language);
// The offer beside n₀ or S: "Ближайшая ступень станка: 160 об/мин".
std::string HobSpeedStepText(double step, char point, Language language);
std::string FeedStepText(double step, char point, Language language);

}  // namespace presentation
