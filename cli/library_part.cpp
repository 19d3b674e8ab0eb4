/*
 * Turns stored parts' texts into input for a calculation: option strings for one part, or a CSV
 * for a list. Both go through Texts, which gives one text for each entry of the table in Sources,
 * so an index means the same option in the table, the texts and the batch's rows. ReadTexts first
 * drops what the part's own choices rule out; Texts then takes the first filled key and adjusts
 * the helix and the hob diameter. The table is built once, and its order is that of the options
 * and of the CSV's columns.
 */
#include "cli/library_part.h"

#include <algorithm>
#include <cstddef>

#include "cli/calculation.h"
#include "cli/gear.h"
#include "cli/operation.h"
#include "presentation/operation_texts.h"
#include "presentation/part_inputs.h"
#include "presentation/time_inputs.h"

namespace cli {

namespace {

// An option of the single calculation and where a part keeps its text.
struct Source {
  std::string option;             // "--overrun"
  std::string column;             // the batch's column; empty for the operation's own fields
  std::vector<std::string> keys;  // the part's inputs that give it, the first not empty wins
};

// Plunge inputs come first, then time inputs, then the operation's; PartsBatchCsv relies on this
// order to tell the plunge columns from the rest.
std::vector<Source> MakeSources() {
  std::vector<Source> sources;
  auto plunge = [&](std::string_view option, const char* column) {
    sources.push_back({std::string(option), column, {column}});
  };
  plunge("--gear", storage::input::kGear);
  plunge(kOptionNames.variant, storage::input::kVariant);
  plunge(kOptionNames.teeth, storage::input::kTeeth);
  plunge(kOptionNames.helix, storage::input::kHelix);
  plunge(kOptionNames.module, storage::input::kModule);
  plunge(kOptionNames.feed, storage::input::kFeed);
  for (const presentation::TimeInputDescription& input : presentation::TimeInputs())
    sources.push_back({input.Option, input.Column, {input.Column}});
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs()) {
    const std::string option(OperationOptionName(input.Field));
    const auto same = std::find_if(sources.begin(), sources.end(),
                                   [&](const Source& s) { return s.option == option; });
    if (same == sources.end()) {
      sources.push_back({option, "", {input.Column}});
    } else if (std::find(same->keys.begin(), same->keys.end(), input.Column) == same->keys.end()) {
      // The option exists already, so the operation's key goes behind its keys and counts only
      // when those before it are empty.
      same->keys.push_back(input.Column);
    }
  }
  return sources;
}

const std::vector<Source>& Sources() {
  static const std::vector<Source> sources = MakeSources();
  return sources;
}

// An option that is not in the table gives the table's size, which is no valid index into the
// texts; callers pass only names the table holds.
size_t IndexOf(std::string_view option) {
  const std::vector<Source>& sources = Sources();
  return static_cast<size_t>(std::find_if(sources.begin(), sources.end(),
                                          [&](const Source& s) { return s.option == option; }) -
                             sources.begin());
}

std::string_view TimeOption(calc::TTimeField field) {
  return presentation::FindTimeInput(field)->Option;
}

// The part's texts as the windows read its operation (presentation::ReadOperation): a speed its
// cut's source does not choose left out, and the finishing cut's fields when its switch is off.
presentation::PartTexts ReadTexts(const presentation::PartTexts& inputs) {
  presentation::PartTexts texts = presentation::WrittenPartTexts(inputs);
  // Read before anything is erased, since the speed sources and the finishing switch decide what
  // goes.
  const calc::TOperationRequest request = presentation::ReadOperation(texts, '.').Request;
  for (const calc::TCut cut : {calc::TCut::Roughing, calc::TCut::Finishing}) {
    const bool byHob =
        request.SpeedSource[static_cast<size_t>(cut)] == calc::THobSpeedSource::HobSpeed;
    // A cut run by hob speed loses its cutting speed, and any other loses its hob speed, so a
    // leftover text cannot compete with the chosen one.
    const calc::TCutField other = byHob ? calc::TCutField::CuttingSpeed : calc::TCutField::HobSpeed;
    texts.erase(presentation::OperationFieldKey(calc::CutField(cut, other)));
  }
  if (!request.Finishing)
    for (const presentation::OperationInputDescription& input : presentation::OperationInputs())
      if (calc::CutOf(input.Field) == calc::TCut::Finishing) texts.erase(input.Column);
  return texts;
}

// The part's text for each source. The hob diameter is kept when one of the cutting speeds of
// `speeds` is given.
std::vector<std::string> Texts(const storage::Part& part,
                               const std::vector<std::string_view>& speeds) {
  const std::vector<Source>& sources = Sources();
  const presentation::PartTexts inputs = ReadTexts(part.inputs);
  std::vector<std::string> texts(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    for (const std::string& key : sources[i].keys) {
      const auto found = inputs.find(key);
      if (found != inputs.end() && !found->second.empty()) {
        texts[i] = found->second;
        break;
      }
    }
  }
  std::string& helix = texts[IndexOf(kOptionNames.helix)];
  // Only an empty helix is filled in; a text that the part has for a spur gear is passed on as it
  // is.
  if (helix.empty() && ParseGear(texts[IndexOf("--gear")]) == calc::gtSpur) helix = "0";
  const bool cutting = std::any_of(speeds.begin(), speeds.end(), [&](std::string_view option) {
    return !texts[IndexOf(option)].empty();
  });
  // Cleared after the speeds are known, and regardless of what the part stores: a part with a hob
  // speed and a hob diameter gives the hob speed alone.
  if (!cutting) texts[IndexOf(TimeOption(calc::TTimeField::HobDiameter))].clear();
  return texts;
}

// Quotes a field only if it holds a comma, a quote or a line break, and doubles its quotes: a"b
// becomes "a""b". A semicolon needs none, as the delimiter here is the comma.
void AppendField(std::string& out, const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::vector<std::string> PartOptions(const storage::Part& part) {
  const std::vector<Source>& sources = Sources();
  // Either cut's cutting speed keeps the hob diameter, so a part with one for finishing alone
  // still passes it on.
  const std::vector<std::string> texts =
      Texts(part, {TimeOption(calc::TTimeField::CuttingSpeed),
                   OperationOptionName(calc::TOperationField::FinishingCuttingSpeed)});
  std::vector<std::string> options;
  for (size_t i = 0; i < sources.size(); ++i)
    if (!texts[i].empty()) options.push_back(sources[i].option + "=" + texts[i]);
  return options;
}

std::string PartsBatchCsv(const std::vector<storage::Part>& parts) {
  const std::vector<Source>& sources = Sources();
  std::vector<std::vector<std::string>> rows;
  rows.reserve(parts.size());
  // The plunge calculation's columns always, the machining time's where a part has a text.
  std::vector<bool> wanted(sources.size(), false);
  // Sources below this index are the plunge calculation's, which holds as long as the face width
  // is the first of the time inputs.
  const size_t firstTime = IndexOf(TimeOption(calc::TTimeField::FaceWidth));
  for (size_t i = 0; i < firstTime; ++i) wanted[i] = true;
  for (const storage::Part& part : parts) {
    // Only the time input's cutting speed counts here, unlike in PartOptions: sources added for
    // the operation alone have no column and never reach the CSV.
    rows.push_back(Texts(part, {TimeOption(calc::TTimeField::CuttingSpeed)}));
    for (size_t i = firstTime; i < sources.size(); ++i)
      if (!sources[i].column.empty() && !rows.back()[i].empty()) wanted[i] = true;
  }
  std::string csv = "designation";
  // The header and the rows below test the same flags in the same order, which keeps each text
  // under its column. An empty list of parts gives the header alone.
  for (size_t i = 0; i < sources.size(); ++i)
    if (wanted[i]) (csv += ',') += sources[i].column;
  csv += '\n';
  for (size_t r = 0; r < parts.size(); ++r) {
    AppendField(csv, parts[r].designation);
    for (size_t i = 0; i < sources.size(); ++i) {
      if (!wanted[i]) continue;
      csv += ',';
      AppendField(csv, rows[r][i]);
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace cli
