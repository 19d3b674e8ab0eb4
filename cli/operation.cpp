/*
 * Turns the operation's option texts into a calculation and writes its result as text, CSV, TSV or
 * JSON. Options are declared before parsing and checked after it, and the check fills the fields
 * of OperationOptions that the request is built from, so the order is declare, parse, check,
 * request, run. A field is given either by an option the program already has or by one of its own,
 * and one lookup decides which for declaration, checks and messages alike. The table formats share
 * one walk over the result, which feeds interchangeable sinks and must keep step with the column
 * list.
 */
#include "cli/operation.h"

#include <algorithm>
#include <cstdint>

#include "calc/text.h"
#include "cli/calculation.h"
#include "cli/usage_error.h"
#include "presentation/command_line.h"
#include "presentation/operation_texts.h"
#include "presentation/time_inputs.h"
#include "presentation/time_texts.h"

namespace cli {

namespace {

using F = calc::TOperationField;
using presentation::Language;

// The data formats word their figures as the windows do in Russian (presentation/command_line.h).
constexpr Language kData = Language::Russian;

// The same subscript serves the option texts and the table of declared options, so both follow the
// order of the field enumeration.
size_t Index(F field) {
  return static_cast<size_t>(field);
}

// The fields that the options of the plunge calculation and of the machining time stand for.
std::optional<std::string_view> ExistingOption(F field) {
  auto time = [](calc::TTimeField f) -> std::string_view { return kTimeOptionNames[TimeIndex(f)]; };
  // This switch alone decides which fields borrow an option. A field that is not listed falls to
  // the default and is then declared with an option of its own, so its input description needs an
  // option name.
  switch (field) {
    case F::FaceWidth:
      return time(calc::TTimeField::FaceWidth);
    case F::Starts:
      return time(calc::TTimeField::Starts);
    case F::HobDiameter:
      return time(calc::TTimeField::HobDiameter);
    case F::RoughingVariant:
      return kOptionNames.variant;
    case F::RoughingFeed:
      return kOptionNames.feed;
    case F::RoughingOverrun:
      return time(calc::TTimeField::Overrun);
    case F::RoughingHobSpeed:
      return time(calc::TTimeField::HobSpeed);
    case F::RoughingCuttingSpeed:
      return time(calc::TTimeField::CuttingSpeed);
    default:
      return std::nullopt;
  }
}

// CheckOperationOptions uses this to let one finishing field switch the finishing cut on.
bool IsFinishingField(F field) {
  return calc::CutOf(field) == calc::TCut::Finishing;
}

// The names of the data formats' lists.
const char* TermName(calc::TOperationTerm term) {
  using T = calc::TOperationTerm;
  switch (term) {
    case T::Plunge:
      return "plunge";
    case T::RoughingRapids:
      return "roughing_rapids";
    case T::FinishingRapids:
      return "finishing_rapids";
    case T::Handling:
      return "handling";
    case T::ServicingAllowance:
      return "servicing_allowance";
    case T::RestAllowance:
      return "rest_allowance";
    case T::SetupShare:
      return "setup_share";
    case T::HobCost:
      return "hob_cost";
    case T::MachineCost:
      break;
  }
  // The last case leaves the switch to reach this return, so the function returns a value on every
  // path. IssueName is built the same way.
  return "machine_cost";
}

const char* IssueName(calc::TOperationIssue issue) {
  using I = calc::TOperationIssue;
  switch (issue) {
    case I::Overflow:
      return "overflow";
    case I::TeethNotPositive:
      return "teeth_not_positive";
    case I::HobLifeUndefined:
      return "hob_life_undefined";
    case I::HobLifeBelowOnePart:
      break;
  }
  return "hob_life_below_one_part";
}

// What stopped a cut's figures: the model's fault for its Los, or why its time is not defined,
// naming the fields; empty when nothing did.
OperationFault CutError(const calc::TCutResult& c, std::string_view teeth, std::string_view feed) {
  // A cut that is switched off has no error, whatever its other fields hold, so this test comes
  // first.
  if (!c.On) return {{}, ErrorKind::None};
  // The fault of the Los comes before that of the time, so a cut reports one cause and not also
  // what follows from it.
  if (c.LosFault != calc::TFaultKind::None)
    return {presentation::FaultText(c.LosFault), KindOfFault(c.LosFault)};
  // A time fault of Los gives no message: a fault of the Los itself has already returned above,
  // and what remains is a time that had no Los to work with.
  if (c.TimeFault == calc::TTimeFault::None || c.TimeFault == calc::TTimeFault::Los)
    return {{}, ErrorKind::None};
  return {presentation::CommandLineTimeFault(c.TimeFault, teeth, feed),
          c.TimeFault == calc::TTimeFault::Overflow ? ErrorKind::Overflow : ErrorKind::Input};
}

// The form for the error column: it names the command line's options, with the feed option of the
// cut in question, and drops the kind, for which the cell has no place.
std::string CutError(calc::TCut cut, const calc::TCutResult& c) {
  return CutError(c, kOptionNames.teeth,
                  OperationOptionName(calc::CutField(cut, calc::TCutField::Feed)))
      .message;
}

// The kinds of figure of the cells, each written as the result shows it in the data formats'
// words, or FormatRaw with raw.
enum class FigureKind { Length, Minutes, Shift, Money, HobSpeed, Number };

std::string FigureText(FigureKind kind, double v, bool raw, char point, std::string_view currency) {
  // Raw comes before the kind, so raw figures carry no wording of their kind, not even a currency.
  if (raw) return FormatRaw(v);
  switch (kind) {
    case FigureKind::Length:
      return presentation::OperationLengthText(v, point, kData);
    case FigureKind::Minutes:
      return presentation::OperationMinutesText(v, point, kData);
    case FigureKind::Shift:
      return presentation::OperationShiftText(v, point, kData);
    case FigureKind::Money:
      return presentation::MoneyText(v, point, currency, kData);
    case FigureKind::HobSpeed:
      return presentation::OperationHobSpeedText(v, point, kData);
    case FigureKind::Number:
      break;
  }
  // A plain number has no wording of its own and takes the general result format. Standing after
  // the switch, this also gives every path a return value.
  return calc::FormatResultText(v, point, false);
}

// The cells of a result in the order of the columns, each handed to sink: Figure(value, kind)
// for a figure, Flag(value) for yes or no, Words(text) for a text, and a list of names as
// ListStart(), Item(name) for each, ListEnd(). Both the cells with their JSON values and the
// texts alone are made by it.
template <typename Sink>
void EachCell(const calc::TOperationResult& r, Sink& sink) {
  using K = FigureKind;
  // The cuts are indexed by the value of TCut. OperationFaults reads the same array as 0 for
  // roughing and 1 for finishing, so the order of that enumeration matters in both places.
  const calc::TCutResult& finishing = r.Cuts[static_cast<size_t>(calc::TCut::Finishing)];
  sink.Flag(finishing.On);
  // Each pass hands over eight cells, one for each suffix in kCutColumns and in that order. A cut
  // that is off still hands over all eight, since a skipped cell would shift every later one under
  // the wrong column.
  for (const calc::TCut cut : {calc::TCut::Roughing, calc::TCut::Finishing}) {
    const calc::TCutResult& c = r.Cuts[static_cast<size_t>(cut)];
    sink.Figure(c.Los, K::Length);
    sink.Figure(c.HobSpeed, K::HobSpeed);
    sink.Figure(c.Stroke, K::Length);
    sink.Figure(c.Time, K::Minutes);
    sink.Figure(c.Rapids, K::Minutes);
    // Whether the feed's sign matches can be told only for a cut that is on and has both a variant
    // and a feed. Otherwise the cell stays empty, which a reader can tell from "no".
    const bool signKnown = c.On && c.VariantNo && c.Feed;
    sink.Flag(signKnown ? std::optional<bool>(c.FeedSignMatches) : std::nullopt);
    // The range flag means something only beside a Los. Without one it is handed over as unknown,
    // not as false.
    sink.Flag(c.Los ? std::optional<bool>(c.LosInFormulaRange) : std::nullopt);
    sink.Words(CutError(cut, c));
  }
  sink.Figure(r.PlungeDepth, K::Length);
  // As with the Los, the flag for a default depth is left empty when there is no depth to
  // describe.
  sink.Flag(r.PlungeDepth ? std::optional<bool>(r.PlungeDepthDefault) : std::nullopt);
  for (const auto* figure : {&r.PlungeTime, &r.RapidsPerStack, &r.MachiningTime, &r.AuxiliaryTime,
                             &r.OperatingTime, &r.PieceTime, &r.PieceSetupTime})
    sink.Figure(*figure, K::Minutes);
  // Parts has its own call because the JSON value should be a whole number, while the quotient
  // after it keeps its fraction.
  sink.Parts(r.PartsPerSharpening);
  sink.Figure(r.PartsQuotient, K::Number);
  sink.Figure(r.ShiftPerPart, K::Shift);
  sink.Figure(r.ShiftPerStack, K::Shift);
  for (const auto* figure : {&r.HobCost, &r.MachineCost, &r.OperationCost})
    sink.Figure(*figure, K::Money);
  sink.Currency();
  sink.ListStart();
  // The list holds the fields' column names, not their option names, so it reads the same
  // whichever option gave the field.
  for (const F field : r.NotGiven) sink.Item(presentation::FindOperationInput(field).Column);
  sink.ListEnd();
  sink.ListStart();
  for (const calc::TOperationTerm term : r.LeftOut) sink.Item(TermName(term));
  sink.ListEnd();
  sink.ListStart();
  for (const calc::TOperationIssue issue : r.Issues) sink.Item(IssueName(issue));
  sink.ListEnd();
}

// The cells with their JSON values: a figure as a number, a figure not worked out as an empty
// cell and null.
struct CellSink {
  bool raw;
  char point;
  std::string_view currency;
  std::vector<Cell> cells;
  // Holds the names between ListStart and ListEnd. It is emptied at each start, so one list does
  // not run into the next.
  std::vector<std::string> list;

  // The text may be rounded for display, but the JSON value is the double itself, with raw or
  // without it.
  void Figure(const std::optional<double>& value, FigureKind kind) {
    if (!value)
      cells.push_back({"", Json()});
    else
      cells.push_back({FigureText(kind, *value, raw, point, currency), Json(*value)});
  }
  // q is whole: JSON writes it as a whole number where a double holds every whole number.
  void Parts(const std::optional<double>& value) {
    Figure(value, FigureKind::Number);
    // Figure has just pushed the cell, so back() is the one to change. A value of 12.0 becomes the
    // integer 12. From 2 to the 53rd, 9007199254740992, upwards the double is kept, since not
    // every whole number has a double of its own there.
    if (value && *value < 0x1p53) cells.back().value = static_cast<int64_t>(*value);
  }
  // There are three outcomes: yes, no, and an empty cell with null for what is not known. The
  // words come from the data formats' set, so they do not follow the output language.
  void Flag(std::optional<bool> value) {
    if (!value)
      cells.push_back({"", Json()});
    else
      cells.push_back(
          {std::string(presentation::CommandLineWords::Data().Agreement(*value)), Json(*value)});
  }
  // An empty text means there is nothing to tell, so JSON gets null and not an empty string.
  void Words(const std::string& text) {
    if (text.empty())
      cells.push_back({"", Json()});
    else
      cells.push_back({text, Json(text)});
  }
  void Currency() { Words(presentation::CurrencyText(currency, kData)); }
  void ListStart() { list.clear(); }
  void Item(const char* name) { list.emplace_back(name); }
  void ListEnd() {
    std::string text;
    // The conditional yields the string itself either way, with a space added first unless it is
    // still empty. "plunge" and "handling" thus give "plunge handling", with no space at either
    // end.
    for (const std::string& name : list) (text.empty() ? text : text += ' ') += name;
    // An empty list is an empty cell but an empty array in JSON, not null: the list is known and
    // has nothing in it.
    cells.push_back({text, Json(list)});
  }
};

// The texts alone, into strings kept from one result to the next.
struct TextSink {
  bool raw;
  char point;
  std::string_view currency;
  // The strings belong to the caller, who must have sized the vector to the columns before the
  // walk starts.
  std::vector<std::string>& texts;
  size_t at = 0;

  // Hands out the next cell and moves on without growing the vector, so each call of the sink that
  // stands for a column must take exactly one.
  std::string& Next() { return texts[at++]; }
  void Figure(const std::optional<double>& value, FigureKind kind) {
    using P = presentation::OperationFigureKind;
    std::string& text = Next();
    // The string may still hold the text of an earlier result, so a missing figure has to clear it
    // and not just skip it.
    if (!value) {
      text.clear();
      return;
    }
    // The kinds listed here can be written straight into the kept string. The hob speed and plain
    // numbers have no counterpart and go through FigureText, as does everything with raw. Both
    // ways must give the text that CellSink gives for the same figure.
    const std::optional<P> own = kind == FigureKind::Length    ? std::optional(P::Length)
                                 : kind == FigureKind::Shift   ? std::optional(P::Shift)
                                 : kind == FigureKind::Minutes ? std::optional(P::Minutes)
                                 : kind == FigureKind::Money   ? std::optional(P::Money)
                                                               : std::nullopt;
    if (own && !raw)
      presentation::AssignOperationFigure(text, *own, *value, point, currency, kData);
    else
      text = FigureText(kind, *value, raw, point, currency);
  }
  // Only the JSON value of the parts differs from that of a plain number, and there is none here.
  void Parts(const std::optional<double>& value) { Figure(value, FigureKind::Number); }
  void Flag(std::optional<bool> value) {
    if (!value)
      Next().clear();
    else
      Next().assign(presentation::CommandLineWords::Data().Agreement(*value));
  }
  void Words(const std::string& text) { Next().assign(text); }
  void Currency() { Words(presentation::CurrencyText(currency, kData)); }
  // Takes the list's cell at once and empties it. Item then appends to that cell, so ListEnd has
  // nothing left to do and an empty list still fills its column.
  void ListStart() { Next().clear(); }
  void Item(const char* name) {
    // Next has already moved past the list's cell, so the cell being filled is the one before the
    // current position.
    std::string& text = texts[at - 1];
    (text.empty() ? text : text += ' ') += name;
  }
  void ListEnd() {}
};

// The suffixes of a cut's columns, after "roughing_" or "finishing_".
constexpr const char* kCutColumns[] = {
    "los", "n0", "stroke", "time_min", "rapids_min", "feed_sign_matches", "los_in_range", "error"};

// The order here must be that of the calls in EachCell, since cells and columns are matched by
// position alone. There is one cell for the finishing cut, eight for each of the two cuts and
// twenty for the whole operation, 37 in all. A column added here needs its call there at the same
// place.
std::vector<Column> MakeColumns() {
  std::vector<Column> columns;
  // The same string serves as key and as header. Keys must stay distinct, because the JSON object
  // is filled by key and a repeated one would overwrite the earlier value; the cuts' prefixes keep
  // "roughing_rapids_min" apart from the operation's own "rapids_min".
  auto add = [&](std::string key) { columns.push_back({key, key, kInAll}); };
  add("finishing_cut");
  for (const char* cut : {"roughing_", "finishing_"})
    for (const char* suffix : kCutColumns) add(std::string(cut) + suffix);
  for (const char* key : {"depth",
                          "depth_default",
                          "plunge_time_min",
                          "rapids_min",
                          "machining_time_min",
                          "auxiliary_time_min",
                          "operating_time_min",
                          "piece_time_min",
                          "piece_setup_time_min",
                          "parts_per_sharpening",
                          "parts_quotient",
                          "shift_per_part",
                          "shift_per_stack",
                          "hob_cost",
                          "machine_cost",
                          "operation_cost",
                          "cost_currency",
                          "not_given",
                          "left_out",
                          "issues"})
    add(key);
  return columns;
}

// The count written is not looked at here. A failure leaves the stream's error flag set, and for
// standard output the check at the end of main turns that into a failed run.
void Write(std::FILE* out, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace

bool IsOwnOperationOption(F field) {
  return !ExistingOption(field);
}

std::string_view OperationOptionName(F field) {
  // An existing option wins over the name in the input table, so messages name the option the user
  // can actually type.
  if (const auto existing = ExistingOption(field)) return *existing;
  return presentation::FindOperationInput(field).Option;
}

void DeclareOperationOptions(CLI::App& app, OperationOptions& o, const OperationLinks& links) {
  // The keys, wrapped as the description's other lines.
  std::string keys, line;
  for (const Column& column : OperationColumns()) {
    // The one extra character is the space before the key. With "hob_cost", eight letters long, a
    // line of 81 characters comes to exactly 90 and takes it, while one of 82 is closed first.
    if (line.size() + 1 + column.key.size() > 90) {
      (keys += line) += '\n';
      line.clear();
    }
    (line.empty() ? line : line += ' ') += column.key;
  }
  // The loop adds a line only when the next key does not fit, so the last one is still waiting
  // here.
  keys += line;
  CLI::Option_group* group = app.add_option_group(
      "Operation",
      "Two cuts, the radial infeed, the rapids, a stack of blanks, the time per piece and the\n"
      "cost, with the machining time's options (those are the roughing cut's). Any of these\n"
      "asks for it in a single calculation, and so does --format; a field left out leaves its\n"
      "part out. The columns of --format csv and tsv and the keys of json:\n" +
          keys);
  std::vector<CLI::Option*> own;
  // Entries for fields with an existing option stay null. Only fields that have an option of their
  // own may be looked up in it.
  std::array<CLI::Option*, calc::kOperationFieldCount> options{};
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs()) {
    if (!IsOwnOperationOption(input.Field)) continue;
    const presentation::OperationOptionHelp help = presentation::OperationOptionHelpOf(input.Field);
    // The option is bound to the string in o.texts, so o must stay where it is until parsing is
    // over.
    CLI::Option* option = group->add_option(input.Option, o.texts[Index(input.Field)], help.Help)
                              ->type_name(help.Value);
    options[Index(input.Field)] = option;
    own.push_back(option);
  }
  own.push_back(
      group->add_flag("--finishing", o.finishingFlag, presentation::FinishingOptionHelp()));
  own.push_back(group->add_option("--currency", o.currency, presentation::CurrencyOptionHelp())
                    ->type_name("TEXT"));
  for (CLI::Option* option : own) {
    // The rules are set over the collected list, so the finishing flag and the currency obey them
    // as the field options do. Each of them needs the face width and is refused together with the
    // modes that are not a single calculation.
    option->needs(links.faceWidth);
    for (CLI::Option* mode : {links.all, links.sweep, links.batch}) option->excludes(mode);
  }
  CLI::Option* hobSpeed = options[Index(F::FinishingHobSpeed)];
  CLI::Option* cuttingSpeed = options[Index(F::FinishingCuttingSpeed)];
  // CLI11 records an exclusion on both options, so one call covers either order on the command
  // line.
  hobSpeed->excludes(cuttingSpeed);
  cuttingSpeed->needs(links.hobDiameter);
  // The hob diameter serves either cut's cutting speed: CheckOperationOptions asks for one.
  links.hobSpeed->remove_excludes(links.hobDiameter);
  // Removing an exclusion, unlike adding it, affects one side only, so both options have to drop
  // their entry.
  links.hobDiameter->remove_excludes(links.hobSpeed);
  // With this need left in place, a hob diameter given for the finishing cut's cutting speed alone
  // would be refused for want of the roughing one.
  links.hobDiameter->remove_needs(links.cuttingSpeed);
}

void CheckOperationOptions(const CLI::App& app, bool single, const std::optional<Format>& format,
                           bool raw, OperationOptions& o) {
  auto given = [&](std::string_view name) { return app.count(std::string(name)) > 0; };
  const std::string diameter(OperationOptionName(F::HobDiameter));
  const std::string cutting(OperationOptionName(F::RoughingCuttingSpeed));
  const std::string finishingCutting(OperationOptionName(F::FinishingCuttingSpeed));
  // This replaces the need removed at declaration: a diameter without a cutting speed of either
  // cut would serve nothing. The message offers the finishing option only in a single calculation,
  // as the other modes exclude it.
  if (given(diameter) && !given(cutting) && !given(finishingCutting))
    throw UsageError(diameter + " requires " + cutting + (single ? " or " + finishingCutting : ""));
  bool own = given("--finishing") || given("--currency");
  o.finishing = o.finishingFlag;
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs()) {
    // Options shared with the plunge calculation and the machining time do not count as asking for
    // the operation, so a run with only those remains the plain single calculation.
    if (!IsOwnOperationOption(input.Field) || !given(input.Option)) continue;
    own = true;
    // A finishing field switches the cut on without the flag, and nothing here switches it off
    // again.
    if (IsFinishingField(input.Field)) o.finishing = true;
  }
  // The two finishing speeds exclude each other at parsing, so looking at one is enough. With
  // neither given, the source is the hob speed.
  o.finishingSpeed = given(finishingCutting) ? calc::THobSpeedSource::CuttingSpeed
                                             : calc::THobSpeedSource::HobSpeed;
  // Any given format counts, text included: asking for text explicitly yields the whole operation
  // where no format at all would yield the plain Los.
  o.wanted = single && (own || format);
  if (o.wanted && raw && format.value_or(Format::Text) == Format::Text)
    throw UsageError("--raw needs --format csv, tsv or json with the operation");
}

calc::TOperationRequest OperationRequest(const std::string& variant, const std::string& feed,
                                         const TimeTexts& time, const OperationOptions& o,
                                         char point) {
  calc::TOperationRequest request;
  // The copy comes first because the borrowed fields are empty in o.texts. Done after the
  // assignments below, it would wipe them out.
  for (size_t i = 0; i < calc::kOperationFieldCount; ++i) request.Texts[i] = o.texts[i];
  auto timeText = [&](calc::TTimeField f) { return time[TimeIndex(f)]; };
  request.Text(F::FaceWidth) = timeText(calc::TTimeField::FaceWidth);
  request.Text(F::Starts) = timeText(calc::TTimeField::Starts);
  request.Text(F::HobDiameter) = timeText(calc::TTimeField::HobDiameter);
  request.Text(F::RoughingVariant) = variant;
  request.Text(F::RoughingFeed) = feed;
  request.Text(F::RoughingOverrun) = timeText(calc::TTimeField::Overrun);
  request.Text(F::RoughingHobSpeed) = timeText(calc::TTimeField::HobSpeed);
  request.Text(F::RoughingCuttingSpeed) = timeText(calc::TTimeField::CuttingSpeed);
  // As the machining time reads it (ReadTimeInputs).
  request.SpeedSource[static_cast<size_t>(calc::TCut::Roughing)] =
      timeText(calc::TTimeField::HobSpeed).empty() ? calc::THobSpeedSource::CuttingSpeed
                                                   : calc::THobSpeedSource::HobSpeed;
  // The roughing cut's source follows from which text is filled, but the finishing cut's was
  // settled by CheckOperationOptions, as was whether there is such a cut. The check must therefore
  // have run on these options before.
  request.SpeedSource[static_cast<size_t>(calc::TCut::Finishing)] = o.finishingSpeed;
  request.Finishing = o.finishing;
  request.DecimalPoint = point;
  return request;
}

const std::vector<Column>& OperationColumns() {
  // Built on the first call and kept for the rest of the run, so callers may hold the reference.
  static const std::vector<Column> columns = MakeColumns();
  return columns;
}

std::vector<Cell> OperationCells(const calc::TOperationResult& r, bool raw, char point,
                                 std::string_view currency) {
  CellSink sink{raw, point, currency, {}, {}};
  sink.cells.reserve(OperationColumns().size());
  EachCell(r, sink);
  // The move is spelled out because a member of a local object would otherwise be copied on
  // return.
  return std::move(sink.cells);
}

void OperationCellTexts(const calc::TOperationResult& r, bool raw, char point,
                        std::string_view currency, std::vector<std::string>& texts) {
  // This must precede the walk, since the sink writes by position. Strings already there are kept
  // for reuse.
  texts.resize(OperationColumns().size());
  TextSink sink{raw, point, currency, texts};
  EachCell(r, sink);
}

std::vector<OperationFault> OperationFaults(const calc::TOperationResult& result,
                                            const OperationFaultNames& names) {
  std::vector<OperationFault> faults;
  // Drops empty messages, which mean that nothing was stopped, and messages already listed. An
  // overflow of the Los in both cuts and in the operation's issues is thus told once, at its first
  // place and with its first kind.
  auto add = [&](OperationFault fault) {
    if (fault.message.empty()) return;
    for (const OperationFault& f : faults)
      if (f.message == fault.message) return;
    faults.push_back(std::move(fault));
  };
  add(CutError(result.Cuts[0], names.teeth, names.roughingFeed));
  add(CutError(result.Cuts[1], names.teeth, names.finishingFeed));
  if (result.Has(calc::TOperationIssue::TeethNotPositive))
    add({presentation::CommandLineTimeFault(calc::TTimeFault::Teeth, names.teeth, {}),
         ErrorKind::Input});
  if (result.Has(calc::TOperationIssue::Overflow))
    add({presentation::FaultText(calc::TFaultKind::Overflow), ErrorKind::Overflow});
  // The two hob life issues are not added: they do not make the run fail, but still appear in the
  // issues column.
  return faults;
}

std::string OperationText(const calc::TOperationResult& result, char point, Language language,
                          std::string_view currency) {
  // These texts follow the output language, while the cells of the data formats keep to their
  // fixed one.
  const presentation::OperationResultTexts texts =
      presentation::MakeOperationResults(result, point, language, currency);
  std::string out;
  for (const presentation::OperationResultSection& section : texts.Sections) {
    (out += presentation::OperationSectionTitle(section.Section, language)) += '\n';
    for (const presentation::LabelValue& line : section.Lines)
      ((out += "  ") += presentation::InlineText(line)) += '\n';
    for (const std::string& warning : section.Warnings) ((out += "  ") += warning) += '\n';
  }
  for (const std::string& note : texts.Notes) (out += note) += '\n';
  return out;
}

OperationRun RunOperation(std::FILE* out, calc::TGearType gear, const calc::TPlungeInput& plunge,
                          const calc::TOperationRequest& request, const OperationOutput& how) {
  OperationRun run;
  const calc::TOperationInputs inputs = calc::ConvertOperation(request, gear);
  auto message = [&](const calc::TOperationFieldError& error) {
    return presentation::CommandLineOperationFieldError(error, OperationOptionName(error.Field),
                                                        request.Text(error.Field));
  };
  // A variant the gear does not offer is looked for before any other refusal, so it ends as a
  // usage error with exit status 2 even when other fields are wrong too.
  for (const calc::TOperationFieldError& error : inputs.Errors)
    if (error.Code == calc::TOperationErrorCode::NotAVariant) throw UsageError(message(error));
  // All the remaining refusals are reported together, and the run ends before anything is
  // calculated or written.
  if (!inputs.Succeeded()) {
    run.failed = true;
    for (const calc::TOperationFieldError& error : inputs.Errors)
      run.messages.push_back(message(error));
    return run;
  }
  const calc::TOperationResult result = calc::CalcOperation(gear, plunge, inputs.Input);
  switch (how.format) {
    case Format::Text:
      Write(out, OperationText(result, how.point, how.language, how.currency));
      break;
    case Format::Json: {
      const std::vector<Cell> cells = OperationCells(result, how.raw, how.point, how.currency);
      Json doc = Json::object();
      // Cells and columns run in parallel, so the same index gives the key and its value. Only the
      // JSON values are used here, not the texts.
      for (size_t i = 0; i < cells.size(); ++i) doc[OperationColumns()[i].key] = cells[i].value;
      Write(out, doc.dump(2) + '\n');
      break;
    }
    case Format::Csv:
    case Format::Tsv:
      // The table has a single row, the one result, under the full set of columns.
      WriteTable(out, how.format, OperationColumns(),
                 {OperationCells(result, how.raw, how.point, how.currency)});
      break;
  }
  // What stopped a figure fails the run, as it fails the single cut's time.
  for (OperationFault& fault :
       OperationFaults(result, {kOptionNames.teeth, OperationOptionName(F::RoughingFeed),
                                OperationOptionName(F::FinishingFeed)}))
    run.messages.push_back(std::move(fault.message));
  // The result has already been written at this point. A fault makes the run fail and adds its
  // message, but the figures that could be worked out stay in the output.
  run.failed = !run.messages.empty();
  return run;
}

}  // namespace cli
