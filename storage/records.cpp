#include "storage/records.h"

namespace storage {

namespace {

// Checks the fields of a record in order: name and text of each.
class Checker {
 public:
  Checker(const char* record, size_t row) : record_(record), row_(row) {}
  void Key(const char* field, const std::string& text) {
    if (!fault_ && text.empty()) fault_ = FieldFault{record_, row_, field, true};
    Text(field, text);
  }
  void Text(const std::string& field, const std::string& text) {
    if (!fault_ && CharacterCount(text) > kTextLimit) fault_ = FieldFault{record_, row_, field};
  }
  void Stamp(const storage::Stamp& stamp) {
    Text("changed_by", stamp.changedBy);
    Text("changed_at", stamp.changedAt);
  }
  std::optional<FieldFault> Fault() const { return fault_; }

 private:
  const char* record_;
  size_t row_;
  std::optional<FieldFault> fault_;
};

}  // namespace

size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::optional<FieldFault> CheckPart(const Part& p, size_t row) {
  Checker check("part", row);
  check.Key("designation", p.designation);
  check.Text("name", p.name);
  check.Text("material", p.material);
  check.Text("machine", p.machine);
  check.Text("blank_diameter", p.blankDiameter);
  for (const auto& [key, value] : p.inputs) {
    check.Text("inputs", key);
    check.Text("inputs." + key, value);
  }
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

}  // namespace storage
