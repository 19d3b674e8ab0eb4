/*
 * Turns CSV bytes into parts one row at a time, and parts back into header and row texts. Read
 * holds bytes back until the header's line is whole; Start then sets the delimiter and feeds
 * libcsv, whose callbacks OnField and OnRow lead to Field and EndRow. The header row fixes a
 * Target for each column, and later rows write through those targets into the one part_ that is
 * reused from row to row. An exception raised in a callback waits in failure_ until libcsv has
 * returned. Finish has to follow the last Read, since it delivers a final row without a line break
 * and notices a missing header.
 */
#include "cli/library_csv.h"

#include <csv.h>

#include <algorithm>
#include <exception>
#include <map>
#include <new>
#include <set>
#include <string_view>

#include "base/ascii.h"
#include "presentation/part_inputs.h"
#include "presentation/time_inputs.h"
#include "storage/error.h"

namespace cli {

namespace {

// Strips spaces only; a tab stays. " name " has its first other character at 1 and its last at 4,
// so it gives substr(1, 4). Text of spaces alone gives an empty string.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The batch's inputs in the order of its columns.
std::vector<std::string> BatchColumns() {
  std::vector<std::string> columns = {"gear", "variant", "teeth", "helix", "module", "feed"};
  for (const presentation::TimeInputDescription& input : presentation::TimeInputs())
    columns.push_back(input.Column);
  return columns;
}

// The pointer leads into p and lives as long as p does. Null means that the column is not a part's
// own field, which both callers take as an input's key.
std::string* PartField(storage::Part& p, const std::string& column) {
  if (column == "designation") return &p.designation;
  if (column == "name") return &p.name;
  if (column == "material") return &p.material;
  if (column == "machine") return &p.machine;
  if (column == "blank_diameter") return &p.blankDiameter;
  if (column == "prepared_by") return &p.signature.preparedBy;
  if (column == "prepared_on") return &p.signature.preparedOn;
  if (column == "checked_by") return &p.signature.checkedBy;
  if (column == "checked_on") return &p.signature.checkedOn;
  if (column == "approved_by") return &p.signature.approvedBy;
  if (column == "approved_on") return &p.signature.approvedOn;
  return nullptr;
}

// Where each field of a row goes, from the header: a part's own field, an input, or nowhere.
struct Target {
  std::string storage::Part::*field = nullptr;
  std::string storage::Signature::*signature = nullptr;
  std::string key;  // an input's
  bool skip = false;
};

// Compares the address that PartField returns with the probe's members, so that the column names
// stand in PartField alone. The result holds member pointers, which fit any part; the probe itself
// is never written.
Target TargetOf(const std::string& column) {
  static storage::Part probe;
  Target target;
  std::string* field = PartField(probe, column);
  if (column.empty()) {
    target.skip = true;
  } else if (!field) {
    target.key = std::string(presentation::WrittenPartKey(column));
  } else if (field == &probe.signature.preparedBy) {
    target.signature = &storage::Signature::preparedBy;
  } else if (field == &probe.signature.preparedOn) {
    target.signature = &storage::Signature::preparedOn;
  } else if (field == &probe.signature.checkedBy) {
    target.signature = &storage::Signature::checkedBy;
  } else if (field == &probe.signature.checkedOn) {
    target.signature = &storage::Signature::checkedOn;
  } else if (field == &probe.signature.approvedBy) {
    target.signature = &storage::Signature::approvedBy;
  } else if (field == &probe.signature.approvedOn) {
    target.signature = &storage::Signature::approvedOn;
  } else {
    for (auto member : {&storage::Part::designation, &storage::Part::name, &storage::Part::material,
                        &storage::Part::machine, &storage::Part::blankDiameter})
      if (field == &(probe.*member)) target.field = member;
  }
  return target;
}

// Separators inside quotes do not count: the header "a;b",c gives ','. A doubled quote flips the
// state twice and so leaves it as it was. A header of a single column falls back to ','.
char Delimiter(std::string_view bytes) {
  bool quoted = false;
  for (const char c : bytes) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == ';' || c == ',') return c;
    if (c == '\n') break;
  }
  return ',';
}

}  // namespace

const std::vector<std::string> kPartCsvColumns = {
    "designation", "name",       "material",   "machine",     "blank_diameter", "prepared_by",
    "prepared_on", "checked_by", "checked_on", "approved_by", "approved_on"};

// Where each field of a row goes: a part's own field, an input, or nowhere. An input's entry
// is kept as a node of the part's inputs while its field is empty, so that a row is read without
// allocating.
struct PartsCsvReader::Column {
  // For an input's column just one of entry and spare is in use: entry while present is true,
  // spare while it is false. Field and Clear move the node between them.
  Target target;
  bool present = false;  // in the part's inputs, at entry
  std::map<std::string, std::string>::iterator entry;
  std::map<std::string, std::string>::node_type spare;  // out of them
};

PartsCsvReader::PartsCsvReader(Handler handler) : handler_(std::move(handler)) {
  // CSV_STRICT makes libcsv reject a misplaced quote, and CSV_STRICT_FINI makes csv_fini fail on a
  // quoted field that is still open at the end.
  if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
}

PartsCsvReader::~PartsCsvReader() {
  csv_free(&parser_);
}

// Called before a BadRow is thrown, so that a failure kept from an earlier row or from the handler
// takes precedence over the syntax error after it.
void PartsCsvReader::Rethrow() {
  if (failure_) std::rethrow_exception(failure_);
}

void PartsCsvReader::Start(std::string_view bytes) {
  // Left in place, the UTF-8 byte order mark would become part of the first column's name, and a
  // leading "designation" would not be recognised.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.remove_prefix(3);
  csv_set_delim(&parser_, static_cast<unsigned char>(Delimiter(bytes)));
  started_ = true;
  // libcsv returns the count of bytes it took, so a smaller count means a syntax error. With three
  // rows handed on, the faulty row is 3 + 2 = 5, the header being 1.
  if (csv_parse(&parser_, bytes.data(), bytes.size(), OnField, OnRow, this) != bytes.size()) {
    Rethrow();
    throw CsvError{CsvError::BadRow, "", rows_ + 2};
  }
  Rethrow();
}

void PartsCsvReader::Read(std::string_view bytes) {
  if (started_) {
    // A chunk may end anywhere, even inside a quoted field, as libcsv keeps its state between
    // calls.
    if (csv_parse(&parser_, bytes.data(), bytes.size(), OnField, OnRow, this) != bytes.size()) {
      Rethrow();
      throw CsvError{CsvError::BadRow, "", rows_ + 2};
    }
    Rethrow();
    return;
  }
  // The delimiter is the header's first ';' or ',': once its line is whole.
  waiting_.append(bytes);
  // The scan restarts at the first waiting byte on each call, so the quote state needs no member.
  // A line break within quotes does not end the header. Start gets all the waiting bytes,
  // including those after the header's line.
  bool quoted = false;
  for (const char c : waiting_) {
    if (c == '"') quoted = !quoted;
    if (!quoted && c == '\n') {
      const std::string header = std::move(waiting_);
      waiting_.clear();
      Start(header);
      return;
    }
  }
}

void PartsCsvReader::Finish() {
  // Without a line break so far, all the input still waits here: a header alone, or nothing.
  if (!started_) Start(std::string(std::move(waiting_)));
  const bool failed = csv_fini(&parser_, OnField, OnRow, this) != 0;
  Rethrow();
  if (failed) throw CsvError{CsvError::BadRow, "", rows_ + 2};
  // No row has come at all, as with empty input.
  if (inHeader_) throw CsvError{CsvError::NoDesignation, "", 1};
}

void PartsCsvReader::Field(const char* data, size_t length) {
  if (inHeader_) {
    header_.emplace_back(data, length);
    return;
  }
  // Fields beyond the header's columns are dropped.
  if (column_ < columns_.size()) {
    Column& c = columns_[column_];
    const Target& t = c.target;
    if (t.field) {
      (part_.*t.field).assign(data, length);
    } else if (t.signature) {
      (part_.signature.*t.signature).assign(data, length);
    } else if (!t.skip) {
      // An empty text takes the input out of the part, so that the previous row's value does not
      // stay.
      if (length == 0) {
        Clear(column_);
      } else if (c.present) {
        c.entry->second.assign(data, length);
      } else {
        // The spare node brings its key and its string's storage along; the position returned is
        // what Clear later extracts.
        c.spare.mapped().assign(data, length);
        c.entry = part_.inputs.insert(std::move(c.spare)).position;
        c.present = true;
      }
    }
  }
  ++column_;
}

void PartsCsvReader::Clear(size_t column) {
  Column& c = columns_[column];
  const Target& t = c.target;
  if (t.field) {
    (part_.*t.field).clear();
  } else if (t.signature) {
    (part_.signature.*t.signature).clear();
  } else if (!t.skip && c.present) {
    c.spare = part_.inputs.extract(c.entry);
    c.present = false;
  }
}

void PartsCsvReader::EndRow() {
  if (inHeader_) {
    inHeader_ = false;
    std::set<std::string> seen;
    columns_.resize(header_.size());
    for (size_t i = 0; i < header_.size(); ++i) {
      std::string& name = header_[i];
      // Names are compared in this form, so " Teeth" and "teeth" count as repeated. Nameless
      // columns may repeat, since they are skipped.
      name = base::AsciiLower(Trimmed(name));
      if (!name.empty() && !seen.insert(name).second)
        throw CsvError{CsvError::RepeatedColumn, name, 1};
    }
    // A field under both its spellings keeps both while the row is read, folded into one
    // (the written key's text, else the other's) as it is handed on.
    for (size_t i = 0; i < header_.size(); ++i) {
      const std::string& name = header_[i];
      Column& c = columns_[i];
      c.target = TargetOf(name);
      // With both overrun and roughing_overrun in the header, the latter would be written as
      // overrun too; it keeps its own name here, so that the two columns do not share one map
      // entry.
      if (!c.target.key.empty() && c.target.key != name && seen.count(c.target.key)) {
        c.target.key = name;
        twoSpellings_ = true;
      }
      if (!c.target.field && !c.target.signature && !c.target.skip)
        c.spare = part_.inputs.extract(part_.inputs.emplace(c.target.key, "").first);
    }
    if (!seen.count("designation")) throw CsvError{CsvError::NoDesignation, "", 1};
    column_ = 0;
    return;
  }
  // The fields a short row lacks are empty.
  for (; column_ < columns_.size(); ++column_) Clear(column_);
  column_ = 0;
  const size_t row = rows_ + 2;
  // Checked before the handler sees the part, so a faulty row is never handed on.
  if (const auto fault = storage::CheckPart(part_, row)) {
    storage::Error error(fault->empty ? storage::ErrorKind::EmptyKey : storage::ErrorKind::TooLong,
                         fault->field);
    error.record = fault->record;
    error.row = fault->row;
    error.field = fault->field;
    throw error;
  }
  if (twoSpellings_) {
    // Folded in a copy, because the columns' iterators point into part_.inputs and must stay valid
    // for the next row.
    storage::Part written = part_;
    written.inputs = presentation::WrittenPartTexts(std::move(written.inputs));
    handler_(written, row);
  } else {
    handler_(part_, row);
  }
  ++rows_;
}

// Exceptions must not cross libcsv's C frames. After the first failure the remaining fields are
// ignored, so that failure is the one reported.
void PartsCsvReader::OnField(void* data, size_t length, void* self) {
  PartsCsvReader& r = *static_cast<PartsCsvReader*>(self);
  if (r.failure_) return;
  try {
    r.Field(static_cast<const char*>(data), length);
  } catch (...) {
    r.failure_ = std::current_exception();
  }
}

// Once a failure is kept, no later row of the same chunk reaches the handler.
void PartsCsvReader::OnRow(int, void* self) {
  PartsCsvReader& r = *static_cast<PartsCsvReader*>(self);
  if (r.failure_) return;
  try {
    r.EndRow();
  } catch (...) {
    r.failure_ = std::current_exception();
  }
}

std::vector<std::string> PartCsvHeader(const std::vector<storage::Part>& parts) {
  std::vector<std::string> header = kPartCsvColumns;
  const std::vector<std::string> batch = BatchColumns();
  header.insert(header.end(), batch.begin(), batch.end());
  std::set<std::string> others;
  // The set keeps a key shared by several parts once, and in order.
  for (const storage::Part& part : parts)
    for (const auto& [key, value] : part.inputs)
      if (std::find(batch.begin(), batch.end(), key) == batch.end()) others.insert(key);
  header.insert(header.end(), others.begin(), others.end());
  return header;
}

std::vector<std::string> PartCsvRow(const storage::Part& part,
                                    const std::vector<std::string>& header) {
  std::vector<std::string> row;
  // PartField needs a part it may point into for writing, hence the copy of the const one.
  storage::Part copy = part;
  for (const std::string& column : header) {
    if (const std::string* field = PartField(copy, column)) {
      row.push_back(*field);
    } else {
      // A missing input gives an empty field, which keeps the row as long as the header.
      const auto found = part.inputs.find(column);
      row.push_back(found == part.inputs.end() ? "" : found->second);
    }
  }
  return row;
}

}  // namespace cli
