/*
 * Supplies the fixed words and option help of the command line. Two unchanging objects hold the
 * words: one for the data formats, which also serves Russian output, and one for English output.
 * They differ only in their units and in the spelling of the rotation, since each set-up method
 * asks for the English words. The help of the operation's options comes from a constant table
 * searched by field, apart from these objects.
 */
#include "presentation/command_line.h"

#include "presentation/catalogue.h"
#include "presentation/operation_texts.h"
#include "presentation/words.h"

namespace presentation {

namespace {

// The blank is put in here, so a caller appends the unit straight after the figure: "9.858" and "
// mm" give "9.858 mm".
std::string Unit(TextId id, Language language) {
  return std::string(" ") + Text(id, language);
}

}  // namespace

// Both units are built once and kept as members, because LengthUnit and TimeUnit return views into
// them; building them per call would leave those views dangling.
CommandLineWords::CommandLineWords(bool data)
    : data_(data),
      // The data formats' units are the windows' Russian ones.
      length_(Unit(TextId::UnitMillimetres, data ? Language::Russian : Language::English)),
      time_(Unit(TextId::UnitMinutes, data ? Language::Russian : Language::English)) {}

const CommandLineWords& CommandLineWords::Data() {
  // Built on the first call and kept until the program ends, so references to it and views of its
  // units can be held freely.
  static const CommandLineWords words(true);
  return words;
}

const CommandLineWords& CommandLineWords::Output(Language language) {
  // Russian output shares the object of the data formats, so changing a word for one changes it
  // for the other, and with it what scripts read.
  if (language == Language::Russian) return Data();
  static const CommandLineWords words(false);
  return words;
}

// The symbols and the agreement are the same in both languages.
std::string_view CommandLineWords::StrokeLabel() const {
  return "L = ";
}

std::string_view CommandLineWords::TimeLabel() const {
  return "T_o = ";
}

std::string_view CommandLineWords::Agreement(bool agrees) const {
  return agrees ? "yes" : "no";
}

const char* CommandLineWords::Rotation(calc::THobRotation rotation) const {
  // This is the one set-up word whose spelling depends on data_; the language stays English even
  // for the object that carries Russian units.
  return RotationWord(rotation, Language::English, data_ ? Spelling::Data : Spelling::Shown);
}

const char* CommandLineWords::Feed(calc::TFeedDirection feed) const {
  return FeedWord(feed, Language::English);
}

const char* CommandLineWords::FeedSign(int sign) const {
  return FeedSignWord(sign, Language::English);
}

std::string CommandLineWords::Sequence(std::string_view from, std::string_view to) const {
  return CuttingSequence(from, to, Language::English);
}

namespace {

struct OptionHelpRow {
  calc::TOperationField Field;
  OperationOptionHelp Help;
};

using F = calc::TOperationField;
// Rows are found by their Field, not by position, so their order is free; of two rows with the
// same field the first would win.
constexpr OptionHelpRow kOperationHelp[] = {
    {F::Blanks, {"P", "blanks p on one arbor, a whole number >= 1"}},
    {F::Spacer, {"C", "spacer width c between the blanks in mm, >= 0 (read when p > 1)"}},
    {F::RoughingApproach, {"A", "rapid approach of the roughing cut in mm, >= 0"}},
    {F::RoughingReturn, {"A", "rapid return of the roughing cut in mm, >= 0"}},
    {F::FinishingVariant, {"N", "machining variant of the finishing cut (default: --variant)"}},
    {F::FinishingFeed, {"S", "axial feed S of the finishing cut in mm/rev, signed"}},
    {F::FinishingOverrun, {"L", "overtravel Lov of the finishing cut in mm (default: --overrun)"}},
    {F::FinishingHobSpeed, {"N", "hob speed n0 of the finishing cut in rev/min"}},
    {F::FinishingCuttingSpeed,
     {"V", "cutting speed v of the finishing cut in m/min, with --hob-diameter"}},
    {F::FinishingApproach, {"A", "rapid approach of the finishing cut in mm, >= 0"}},
    {F::FinishingReturn, {"A", "rapid return of the finishing cut in mm, >= 0"}},
    {F::PlungeDepth, {"H", "radial infeed depth h in mm, > 0 (default: 2.25 m)"}},
    {F::RadialFeed, {"SR", "radial feed Sr in mm per work revolution, > 0"}},
    {F::RapidRate, {"R", "rapid traverse rate R in mm/min, > 0"}},
    {F::HandlingTime, {"T", "load and unload time per piece in min, >= 0"}},
    {F::ServicingAllowance, {"PCT", "workplace servicing allowance in % of Tc, >= 0"}},
    {F::RestAllowance, {"PCT", "rest and personal needs allowance in % of Tc, >= 0"}},
    {F::SetupTime, {"T", "setup time Tsu of the batch in min, >= 0"}},
    {F::BatchSize, {"N", "batch size N, a whole number >= 1"}},
    {F::Gashes, {"I", "number of hob gashes i0, a whole number >= 1"}},
    {F::ShiftLength, {"B1", "usable hob shift length b1 in mm, > 0"}},
    {F::AxialPitch, {"T0S", "hob axial pitch t0s in mm, > 0"}},
    {F::ToolLife, {"KL", "tool life index KL in m of tooth length per hob tooth, > 0"}},
    {F::Sharpenings, {"NS", "sharpenings Ns over the hob's life, a whole number >= 0"}},
    {F::HobPrice, {"X", "hob price in the currency, >= 0"}},
    {F::SharpeningCost, {"X", "cost of one sharpening in the currency, >= 0"}},
    {F::MachineRate, {"X", "machine-hour rate in the currency per hour, >= 0"}},
};

}  // namespace

OperationOptionHelp OperationOptionHelpOf(calc::TOperationField field) {
  // The row is copied out, but its two pointers refer to string literals, so they stay valid.
  for (const OptionHelpRow& row : kOperationHelp)
    if (row.Field == field) return row.Help;
  // A field without a row, such as HobDiameter, gets a placeholder value name and an empty help
  // line, so neither pointer is null.
  return {"X", ""};
}

const char* FinishingOptionHelp() {
  return "a finishing cut after the roughing one (implied by any --finishing-* option)";
}

// The help holds no Cyrillic: the Russian default is named, not spelled.
std::string CurrencyOptionHelp() {
  return "currency of the costs, any text (default: " + CurrencyText({}, Language::English) +
         " in English text, the Russian for roubles in Russian text and the data formats)";
}

}  // namespace presentation
