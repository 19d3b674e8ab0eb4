#include "cli/library_csv.h"

#include <csv.h>

#include <algorithm>
#include <map>
#include <set>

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

struct Rows {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  static void Field(void* data, size_t length, void* self) {
    static_cast<Rows*>(self)->row.emplace_back(static_cast<const char*>(data), length);
  }
  static void End(int, void* self) {
    Rows& r = *static_cast<Rows*>(self);
    r.rows.push_back(std::move(r.row));
    r.row.clear();
  }
};

char Delimiter(const std::string& bytes) {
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
  const std::string bytes = input.compare(0, 3, "\xEF\xBB\xBF") == 0 ? input.substr(3) : input;
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
  csv_set_delim(&parser, static_cast<unsigned char>(Delimiter(bytes)));
  Rows rows;
  const size_t read = csv_parse(&parser, bytes.data(), bytes.size(), Rows::Field, Rows::End, &rows);
  const bool failed = read != bytes.size() || csv_fini(&parser, Rows::Field, Rows::End, &rows) != 0;
  csv_free(&parser);
  if (failed) throw CsvError{CsvError::BadRow, "", rows.rows.size() + 1};
  if (rows.rows.empty()) throw CsvError{CsvError::NoDesignation, "", 1};
  std::vector<std::string> header;
  std::set<std::string> seen;
  for (const std::string& name : rows.rows[0]) {
    header.push_back(base::AsciiLower(Trimmed(name)));
    if (!header.back().empty() && !seen.insert(header.back()).second)
      throw CsvError{CsvError::RepeatedColumn, header.back(), 1};
  }
  if (!seen.count("designation")) throw CsvError{CsvError::NoDesignation, "", 1};
  std::vector<storage::Part> parts;
  parts.reserve(rows.rows.size() - 1);
  for (size_t r = 1; r < rows.rows.size(); ++r) {
    const std::vector<std::string>& fields = rows.rows[r];
    storage::Part part;
    for (size_t c = 0; c < fields.size() && c < header.size(); ++c) {
      if (header[c].empty()) continue;
      if (std::string* field = PartField(part, header[c]))
        *field = fields[c];
      else if (!fields[c].empty())
        part.inputs[header[c]] = fields[c];
    }
    if (const auto fault = storage::CheckPart(part, r + 1)) {
      storage::Error error(
          fault->empty ? storage::ErrorKind::EmptyKey : storage::ErrorKind::TooLong, fault->field);
      error.record = fault->record;
      error.row = fault->row;
      error.field = fault->field;
      throw error;
    }
    parts.push_back(std::move(part));
  }
  return parts;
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
