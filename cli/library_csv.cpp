#include "cli/library_csv.h"

#include <csv.h>

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <string_view>

#include "base/ascii.h"
#include "presentation/time_inputs.h"
#include "storage/error.h"

namespace cli {

namespace {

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

Target TargetOf(const std::string& column) {
  static storage::Part probe;
  Target target;
  std::string* field = PartField(probe, column);
  if (column.empty()) {
    target.skip = true;
  } else if (!field) {
    target.key = column;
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

// Collects the header, then fills a part per row straight from libcsv's fields.
struct Reader {
  std::vector<std::string> header;
  std::vector<Target> targets;
  std::vector<storage::Part> parts;
  storage::Part part;
  size_t column = 0;
  bool inHeader = true;
  std::exception_ptr failure;  // never thrown across libcsv's C frames

  void Field(const char* data, size_t length) {
    if (inHeader) {
      header.emplace_back(data, length);
      return;
    }
    if (column < targets.size()) {
      const Target& t = targets[column];
      if (t.field)
        (part.*t.field).assign(data, length);
      else if (t.signature)
        (part.signature.*t.signature).assign(data, length);
      else if (!t.skip && length)
        part.inputs[t.key].assign(data, length);
    }
    ++column;
  }
  void EndRow() {
    column = 0;
    if (inHeader) {
      inHeader = false;
      std::set<std::string> seen;
      for (std::string& name : header) {
        name = base::AsciiLower(Trimmed(name));
        if (!name.empty() && !seen.insert(name).second)
          throw CsvError{CsvError::RepeatedColumn, name, 1};
        targets.push_back(TargetOf(name));
      }
      if (!seen.count("designation")) throw CsvError{CsvError::NoDesignation, "", 1};
      return;
    }
    const size_t row = parts.size() + 2;
    if (const auto fault = storage::CheckPart(part, row)) {
      storage::Error error(
          fault->empty ? storage::ErrorKind::EmptyKey : storage::ErrorKind::TooLong, fault->field);
      error.record = fault->record;
      error.row = fault->row;
      error.field = fault->field;
      throw error;
    }
    parts.push_back(std::move(part));
    part = storage::Part();
  }
  static void OnField(void* data, size_t length, void* self) {
    Reader& r = *static_cast<Reader*>(self);
    if (r.failure) return;
    try {
      r.Field(static_cast<const char*>(data), length);
    } catch (...) {
      r.failure = std::current_exception();
    }
  }
  static void OnRow(int, void* self) {
    Reader& r = *static_cast<Reader*>(self);
    if (r.failure) return;
    try {
      r.EndRow();
    } catch (...) {
      r.failure = std::current_exception();
    }
  }
};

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

std::vector<storage::Part> ReadPartsCsv(const std::string& input) {
  const std::string_view bytes =
      std::string_view(input).substr(input.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
  csv_set_delim(&parser, static_cast<unsigned char>(Delimiter(bytes)));
  Reader reader;
  reader.parts.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
  const size_t read =
      csv_parse(&parser, bytes.data(), bytes.size(), Reader::OnField, Reader::OnRow, &reader);
  const bool failed =
      read != bytes.size() || csv_fini(&parser, Reader::OnField, Reader::OnRow, &reader) != 0;
  csv_free(&parser);
  if (reader.failure) std::rethrow_exception(reader.failure);
  if (failed) throw CsvError{CsvError::BadRow, "", reader.parts.size() + 2};
  if (reader.inHeader) throw CsvError{CsvError::NoDesignation, "", 1};
  return std::move(reader.parts);
}

std::vector<std::string> PartCsvHeader(const std::vector<storage::Part>& parts) {
  std::vector<std::string> header = kPartCsvColumns;
  const std::vector<std::string> batch = BatchColumns();
  header.insert(header.end(), batch.begin(), batch.end());
  std::set<std::string> others;
  for (const storage::Part& part : parts)
    for (const auto& [key, value] : part.inputs)
      if (std::find(batch.begin(), batch.end(), key) == batch.end()) others.insert(key);
  header.insert(header.end(), others.begin(), others.end());
  return header;
}

std::vector<std::string> PartCsvRow(const storage::Part& part,
                                    const std::vector<std::string>& header) {
  std::vector<std::string> row;
  storage::Part copy = part;
  for (const std::string& column : header) {
    if (const std::string* field = PartField(copy, column)) {
      row.push_back(*field);
    } else {
      const auto found = part.inputs.find(column);
      row.push_back(found == part.inputs.end() ? "" : found->second);
    }
  }
  return row;
}

}  // namespace cli
