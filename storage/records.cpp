/*
 * Checks the text fields of parts, hobs and machines before they are written: a key must not be
 * empty, and no checked text may be longer than kTextLimit characters. Each Check function passes
 * its fields through one Checker, which keeps the first fault and ignores the rest, so the order
 * of the calls decides what is reported. The fault is returned as a value; ThrowFault turns it
 * into an Error, as CheckContents does for the first bad record.
 */
#include "storage/records.h"

#include "storage/error.h"

namespace storage {

namespace {

// Checks the fields of a record in order: name and text of each.
class Checker {
 public:
  // The record name is kept as a pointer, so it must outlive the checker; the callers here pass
  // literals.
  Checker(const char* record, size_t row) : record_(record), row_(row) {}
  void Key(const char* field, const std::string& text) {
    if (!fault_ && text.empty()) fault_ = FieldFault{record_, row_, field, true};
    Text(field, text);
  }
  void Text(const char* field, const std::string& text) {
    if (!fault_ && Over(text)) fault_ = FieldFault{record_, row_, field};
  }
  void Input(const std::string& key, const std::string& text) {
    // A key that is too long is reported as plain "inputs", which keeps the long key out of the
    // message. A long value is reported with its key, as in "inputs.gear".
    if (!fault_ && Over(key)) fault_ = FieldFault{record_, row_, "inputs"};
    if (!fault_ && Over(text)) fault_ = FieldFault{record_, row_, "inputs." + key};
  }
  void Stamp(const storage::Stamp& stamp) {
    Text("changed_by", stamp.changedBy);
    Text("changed_at", stamp.changedAt);
  }
  std::optional<FieldFault> Fault() const { return fault_; }

 private:
  // Counted only when the bytes could be over: a character takes at least one.
  static bool Over(const std::string& text) {
    // The byte count is compared first because it is at hand, while counting characters walks the
    // whole text.
    return text.size() > kTextLimit && CharacterCount(text) > kTextLimit;
  }

  const char* record_;
  size_t row_;
  std::optional<FieldFault> fault_;
};

}  // namespace

// Counts the characters of UTF-8 text by skipping continuation bytes, those of the form 10xxxxxx.
// The two bytes C3 A9 count as one character. The text is not checked for being valid UTF-8.
size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The row is only carried into the fault, to tell the user which record is meant. Inputs are
// checked between the part's own fields and its signature.
std::optional<FieldFault> CheckPart(const Part& p, size_t row) {
  Checker check("part", row);
  check.Key("designation", p.designation);
  check.Text("name", p.name);
  check.Text("material", p.material);
  check.Text("machine", p.machine);
  check.Text("blank_diameter", p.blankDiameter);
  for (const auto& [key, value] : p.inputs) check.Input(key, value);
  const Signature& s = p.signature;
  check.Text("prepared_by", s.preparedBy);
  check.Text("prepared_on", s.preparedOn);
  check.Text("checked_by", s.checkedBy);
  check.Text("checked_on", s.checkedOn);
  check.Text("approved_by", s.approvedBy);
  check.Text("approved_on", s.approvedOn);
  check.Stamp(p.stamp);
  return check.Fault();
}

std::optional<FieldFault> CheckHob(const Hob& h, size_t row) {
  Checker check("hob", row);
  check.Key("designation", h.designation);
  check.Text("outside_diameter", h.outsideDiameter);
  check.Text("starts", h.starts);
  check.Text("hand", h.hand);
  check.Text("usable_length", h.usableLength);
  check.Text("gashes", h.gashes);
  check.Text("axial_pitch", h.axialPitch);
  check.Text("tool_life", h.toolLife);
  check.Text("sharpenings", h.sharpenings);
  check.Text("price", h.price);
  check.Text("sharpening_cost", h.sharpeningCost);
  check.Stamp(h.stamp);
  return check.Fault();
}

// A machine's key is its name, where parts and hobs have a designation.
std::optional<FieldFault> CheckMachine(const Machine& m, size_t row) {
  Checker check("machine", row);
  check.Key("name", m.name);
  check.Text("largest_module", m.largestModule);
  check.Text("largest_blank_diameter", m.largestBlankDiameter);
  check.Text("axial_stroke", m.axialStroke);
  check.Text("helix_swivel", m.helixSwivel);
  check.Text("hob_speed_min", m.hobSpeedMin);
  check.Text("hob_speed_max", m.hobSpeedMax);
  check.Text("speed_steps", m.speedSteps);
  check.Text("feed_steps", m.feedSteps);
  check.Text("rapid_rate", m.rapidRate);
  check.Stamp(m.stamp);
  return check.Fault();
}

void ThrowFault(const FieldFault& fault) {
  // The message reads like "part 3: name". The same facts are also set as separate fields below,
  // so that a caller need not take the text apart.
  Error error(fault.empty ? ErrorKind::EmptyKey : ErrorKind::TooLong,
              fault.record + " " + std::to_string(fault.row) + ": " + fault.field);
  error.record = fault.record;
  error.field = fault.field;
  error.row = fault.row;
  throw error;
}

// Stops at the first fault, taking machines, then hobs, then parts. Rows count from 1 within each
// list, so the first hob is row 1 whatever the number of machines.
void CheckContents(const Contents& contents) {
  for (size_t i = 0; i < contents.machines.size(); ++i)
    if (const auto fault = CheckMachine(contents.machines[i], i + 1)) ThrowFault(*fault);
  for (size_t i = 0; i < contents.hobs.size(); ++i)
    if (const auto fault = CheckHob(contents.hobs[i], i + 1)) ThrowFault(*fault);
  for (size_t i = 0; i < contents.parts.size(); ++i)
    if (const auto fault = CheckPart(contents.parts[i], i + 1)) ThrowFault(*fault);
}

}  // namespace storage
