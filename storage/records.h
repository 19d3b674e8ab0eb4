// What the library keeps: parts, hobs and machines. Every figure is kept as the text the user
// typed, so that 15°30' and exact decimals come back as they were written; only a part's time
// per piece with setup share (Tpc), which the program computed, is kept as a number, for the
// list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace storage {

// The one limit of every text field, in characters (Unicode code points), the windows' own.
constexpr size_t kTextLimit = 32767;

// The keys of a part's inputs that a batch row has, as its header names them; a part may hold
// further keys (the operation's), which need no change of the schema.
namespace input {
constexpr const char* kGear = "gear";  // "spur" or "helical", as the batch writes them
constexpr const char* kVariant = "variant";
constexpr const char* kTeeth = "teeth";
constexpr const char* kHelix = "helix";
constexpr const char* kModule = "module";
constexpr const char* kFeed = "feed";
}  // namespace input

// Who last changed a record, and when (UTC, ISO 8601), with the record's version, which every
// change raises by one; 0 for a record not saved yet.
struct Stamp {
  std::string changedBy;
  std::string changedAt;
  int64_t version = 0;
};

// The set-up sheet's signature fields.
struct Signature {
  std::string preparedBy, preparedOn;
  std::string checkedBy, checkedOn;
  std::string approvedBy, approvedOn;
};

struct Part {
  std::string designation;  // the key
  std::string name;
  std::string material;
  std::string machine;  // the name of a machine record; empty for none
  std::string blankDiameter;
  std::map<std::string, std::string> inputs;  // by the keys above and the operation's
  std::optional<double> pieceTime;            // Tpc in minutes, as last computed
  Signature signature;
  Stamp stamp;
};

struct Hob {
  std::string designation;  // the key
  std::string outsideDiameter;
  std::string starts;
  std::string hand;  // "right" or "left", as typed
  std::string usableLength;
  std::string gashes;
  std::string axialPitch;
  std::string toolLife;     // KL, m per hob tooth
  std::string sharpenings;  // Ns
  std::string price;
  std::string sharpeningCost;
  Stamp stamp;
};

struct Machine {
  std::string name;  // the key, shown by the set-up sheet as the machine
  std::string largestModule;
  std::string largestBlankDiameter;
  std::string axialStroke;
  std::string helixSwivel;
  std::string hobSpeedMin, hobSpeedMax;
  std::string speedSteps;  // optional: the steps of n₀, separated by blanks
  std::string feedSteps;   // optional: the steps of |S|, separated by blanks
  std::string rapidRate;
  Stamp stamp;
};

// A whole library, or what an import brings into one.
struct Contents {
  std::vector<Machine> machines;
  std::vector<Hob> hobs;
  std::vector<Part> parts;
};

// A text field that is over kTextLimit, or empty where a key is needed: its record's kind, its
// place in the list it came in (1 for the first) and the field's name.
struct FieldFault {
  std::string record;  // "part", "hob" or "machine"
  size_t row = 0;
  std::string field;   // as the schema names it: "designation", "inputs.feed"
  bool empty = false;  // the key is empty rather than too long
};

// The number of characters of a UTF-8 text (bytes that do not start a sequence not counted).
size_t CharacterCount(const std::string& text);
// The first field of a record that breaks a rule, if any.
std::optional<FieldFault> CheckPart(const Part& part, size_t row);
std::optional<FieldFault> CheckHob(const Hob& hob, size_t row);
std::optional<FieldFault> CheckMachine(const Machine& machine, size_t row);

// Throws the fault as the library reports it: Error(EmptyKey) or Error(TooLong), with the
// record, its row and the field.
[[noreturn]] void ThrowFault(const FieldFault& fault);
// Checks what an import brings, machines, hobs then parts, each counted from 1 in its list, and
// throws the first fault (ThrowFault): nothing of a refused import is kept.
void CheckContents(const Contents& contents);

}  // namespace storage
