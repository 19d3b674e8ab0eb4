/*
 * Writes the library's contents as a JSON document and reads such a document back. One table per
 * record type pairs each key with its field, and both Write and Read walk it, so the two
 * directions keep the same names. Reading checks the format and version first, then takes
 * machines, hobs and parts in turn. The first fault goes through Refuse and ends the reading with
 * an Error, so a caller gets the whole contents or none.
 */
#include "storage/interchange.h"

#include <nlohmann/json.hpp>

#include "storage/error.h"

namespace storage {

namespace {

using Json = nlohmann::ordered_json;

// One field of a record and its member: written as a string, read as one.
template <typename Record>
struct Member {
  const char* key;
  std::string Record::*field;
};

// The keys are part of the file format. After a renaming, the value under the old key in an
// existing file would be passed over without an error and the field left empty.
const Member<Hob> kHobMembers[] = {
    {"designation", &Hob::designation},
    {"outside_diameter", &Hob::outsideDiameter},
    {"starts", &Hob::starts},
    {"hand", &Hob::hand},
    {"usable_length", &Hob::usableLength},
    {"gashes", &Hob::gashes},
    {"axial_pitch", &Hob::axialPitch},
    {"tool_life", &Hob::toolLife},
    {"sharpenings", &Hob::sharpenings},
    {"price", &Hob::price},
    {"sharpening_cost", &Hob::sharpeningCost},
};
const Member<Machine> kMachineMembers[] = {
    {"name", &Machine::name},
    {"largest_module", &Machine::largestModule},
    {"largest_blank_diameter", &Machine::largestBlankDiameter},
    {"axial_stroke", &Machine::axialStroke},
    {"helix_swivel", &Machine::helixSwivel},
    {"hob_speed_min", &Machine::hobSpeedMin},
    {"hob_speed_max", &Machine::hobSpeedMax},
    {"speed_steps", &Machine::speedSteps},
    {"feed_steps", &Machine::feedSteps},
    {"rapid_rate", &Machine::rapidRate},
};
const Member<Part> kPartMembers[] = {
    {"designation", &Part::designation},
    {"name", &Part::name},
    {"material", &Part::material},
    {"machine", &Part::machine},
    {"blank_diameter", &Part::blankDiameter},
};
const Member<Signature> kSignatureMembers[] = {
    {"prepared_by", &Signature::preparedBy}, {"prepared_on", &Signature::preparedOn},
    {"checked_by", &Signature::checkedBy},   {"checked_on", &Signature::checkedOn},
    {"approved_by", &Signature::approvedBy}, {"approved_on", &Signature::approvedOn},
};

// Throws the one kind of error the reader raises itself, with the place of the fault. Rows count
// from 1; 0 means the fault is in the document or a whole list, not in one record.
[[noreturn]] void Refuse(const std::string& record, size_t row, const std::string& field,
                         const std::string& why) {
  Error error(ErrorKind::BadInterchange, why);
  error.record = record;
  error.row = row;
  error.field = field;
  throw error;
}

// The array's length is deduced, so a new table entry needs no change here. Json is the ordered
// kind, so members appear in the file in the table's order.
template <typename Record, size_t N>
void Write(Json& json, const Record& record, const Member<Record> (&members)[N]) {
  for (const Member<Record>& m : members) json[m.key] = record.*m.field;
}

void WriteStamp(Json& json, const Stamp& stamp) {
  json["changed_by"] = stamp.changedBy;
  json["changed_at"] = stamp.changedAt;
}

// Reads the members a record has; one left out stays empty, one of another type is refused.
template <typename Record, size_t N>
void Read(const Json& json, Record& record, const Member<Record> (&members)[N], const char* kind,
          size_t row) {
  for (const Member<Record>& m : members) {
    const auto found = json.find(m.key);
    // An explicit null counts as a member left out.
    if (found == json.end() || found->is_null()) continue;
    if (!found->is_string()) Refuse(kind, row, m.key, "not a string");
    record.*m.field = found->template get<std::string>();
  }
}

void ReadStamp(const Json& json, Stamp& stamp, const char* kind, size_t row) {
  for (const auto& [key, field] :
       {std::pair{"changed_by", &Stamp::changedBy}, std::pair{"changed_at", &Stamp::changedAt}}) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) continue;
    if (!found->is_string()) Refuse(kind, row, key, "not a string");
    stamp.*field = found->get<std::string>();
  }
}

// Gives a list of the document, or an empty one if it is absent or null, so a file without hobs
// still reads. The result refers into the document, which has to outlive the loop over it.
const Json& List(const Json& document, const char* key) {
  // Static because a reference to it is returned.
  static const Json empty = Json::array();
  const auto found = document.find(key);
  if (found == document.end() || found->is_null()) return empty;
  if (!found->is_array()) Refuse(key, 0, key, "not a list");
  return *found;
}

// Checked before Read, because find on a value that is not an object simply finds nothing: a bare
// number in a list would otherwise become an empty record.
const Json& Object(const Json& json, const char* kind, size_t row) {
  if (!json.is_object()) Refuse(kind, row, "", "not an object");
  return json;
}

}  // namespace

std::string WriteInterchange(const Contents& contents) {
  Json document;
  document["format"] = kInterchangeFormat;
  document["version"] = kInterchangeVersion;
  // The reference is used only until the next key is added to the document: an ordered object
  // keeps its members in a vector, and adding one may move the others. The same holds for hobs and
  // parts below.
  Json& machines = document["machines"] = Json::array();
  for (const Machine& m : contents.machines) {
    Json json;
    Write(json, m, kMachineMembers);
    WriteStamp(json, m.stamp);
    machines.push_back(std::move(json));
  }
  Json& hobs = document["hobs"] = Json::array();
  for (const Hob& h : contents.hobs) {
    Json json;
    Write(json, h, kHobMembers);
    WriteStamp(json, h.stamp);
    hobs.push_back(std::move(json));
  }
  Json& parts = document["parts"] = Json::array();
  for (const Part& p : contents.parts) {
    Json json;
    Write(json, p, kPartMembers);
    // Created first, so that a part without inputs is written with {} and not without the member.
    json["inputs"] = Json::object();
    for (const auto& [key, value] : p.inputs) json["inputs"][key] = value;
    // A part without a piece time gets null, which the reader takes as no time again.
    json["piece_time"] = p.pieceTime ? Json(*p.pieceTime) : Json();
    Json signature;
    Write(signature, p.signature, kSignatureMembers);
    json["signature"] = std::move(signature);
    WriteStamp(json, p.stamp);
    parts.push_back(std::move(json));
  }
  // Indents by one tab a level and leaves Cyrillic unescaped. The strict handler throws on text
  // that is not valid UTF-8, so no altered text is written.
  return document.dump(1, '\t', false, Json::error_handler_t::strict) + "\n";
}

Contents ReadInterchange(const std::string& text) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& e) {
    Refuse("", 0, "", e.what());
  }
  if (!document.is_object()) Refuse("", 0, "", "not an object");
  const auto format = document.find("format");
  // A format that is not a string compares unequal as well and is refused here.
  if (format == document.end() || *format != kInterchangeFormat)
    Refuse("", 0, "format", "not a hobcalc library");
  const auto version = document.find("version");
  if (version == document.end() || !version->is_number_integer())
    Refuse("", 0, "version", "no version");
  // Only a higher version than this program's is refused; an equal or lower one is read by the
  // same code.
  if (version->get<int64_t>() > kInterchangeVersion)
    Refuse("", 0, "version", "version " + std::to_string(version->get<int64_t>()));
  Contents contents;
  size_t row = 0;
  for (const Json& json : List(document, "machines")) {
    Machine m;
    // Counted before the record is read, so a fault in the third machine is reported as row 3. The
    // count starts again for each list.
    ++row;
    Read(Object(json, "machine", row), m, kMachineMembers, "machine", row);
    ReadStamp(json, m.stamp, "machine", row);
    contents.machines.push_back(std::move(m));
  }
  row = 0;
  for (const Json& json : List(document, "hobs")) {
    Hob h;
    ++row;
    Read(Object(json, "hob", row), h, kHobMembers, "hob", row);
    ReadStamp(json, h.stamp, "hob", row);
    contents.hobs.push_back(std::move(h));
  }
  row = 0;
  for (const Json& json : List(document, "parts")) {
    Part p;
    ++row;
    Read(Object(json, "part", row), p, kPartMembers, "part", row);
    if (const auto inputs = json.find("inputs"); inputs != json.end() && !inputs->is_null()) {
      if (!inputs->is_object()) Refuse("part", row, "inputs", "not an object");
      for (const auto& [key, value] : inputs->items()) {
        // The key is added to the field's name: an input z given as the number 40 is refused as
        // "inputs.z", not converted to text.
        if (!value.is_string()) Refuse("part", row, "inputs." + key, "not a string");
        p.inputs[key] = value.get<std::string>();
      }
    }
    if (const auto time = json.find("piece_time"); time != json.end() && !time->is_null()) {
      if (!time->is_number()) Refuse("part", row, "piece_time", "not a number");
      p.pieceTime = time->get<double>();
    }
    // The signature is an object inside the part, so its faults are reported under the part's own
    // row.
    if (const auto signature = json.find("signature");
        signature != json.end() && !signature->is_null())
      Read(Object(*signature, "part", row), p.signature, kSignatureMembers, "part", row);
    ReadStamp(json, p.stamp, "part", row);
    contents.parts.push_back(std::move(p));
  }
  return contents;
}

// A quick test by the first character that is not blank, after an optional UTF-8 byte order mark.
// An empty or blank text gives false; true promises no more than an opening brace, and
// ReadInterchange does the real checking.
bool LooksLikeInterchange(const std::string& bytes) {
  size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (i < bytes.size() &&
         (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
    ++i;
  return i < bytes.size() && bytes[i] == '{';
}

}  // namespace storage
