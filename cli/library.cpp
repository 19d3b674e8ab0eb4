#include "cli/library.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/library_csv.h"
#include "presentation/catalogue.h"
#include "presentation/library_texts.h"
#include "storage/interchange.h"
#include "storage/library.h"

namespace cli {

namespace {

using presentation::Language;
using presentation::TextId;

struct Failed {
  std::string message;
};

std::string Read(const std::string& file, Language language) {
  std::ostringstream bytes;
  if (file == "-") {
    bytes << std::cin.rdbuf();
    return bytes.str();
  }
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw Failed{
        presentation::TextWith(TextId::LibraryCannotRead, language, {file, std::strerror(errno)})};
  bytes << in.rdbuf();
  return bytes.str();
}

std::string CsvMessage(const CsvError& e, const std::string& file, Language language) {
  switch (e.kind) {
    case CsvError::NoDesignation:
      return presentation::TextWith(TextId::LibraryCsvNoDesignation, language, {file});
    case CsvError::RepeatedColumn:
      return presentation::TextWith(TextId::LibraryCsvRepeatedColumn, language, {file, e.column});
    case CsvError::BadRow:
      break;
  }
  return presentation::TextWith(TextId::LibraryCsvBadRow, language, {file, std::to_string(e.row)});
}

Json TextOrNull(const std::string& text) {
  return text.empty() ? Json() : Json(text);
}

std::string Input(const storage::Part& part, const char* key) {
  const auto found = part.inputs.find(key);
  return found == part.inputs.end() ? "" : found->second;
}

std::string PieceTime(const storage::Part& part) {
  if (!part.pieceTime) return "";
  Json number = *part.pieceTime;
  return number.dump();
}

void WriteList(std::FILE* out, Format format, Language language,
               const std::vector<storage::Part>& parts) {
  const bool text = format == Format::Text;
  struct Spec {
    const char* key;
    TextId caption;
  };
  const Spec specs[] = {
      {"designation", TextId::LibraryDesignationColumn},
      {"name", TextId::LibraryNameColumn},
      {"material", TextId::LibraryMaterialColumn},
      {"machine", TextId::LibraryMachineColumn},
      {"gear", TextId::LibraryGearColumn},
      {"teeth", TextId::TeethLabel},
      {"module", TextId::ModuleLabel},
      {"helix", TextId::HelixAngleLabel},
      {"variant", TextId::LibraryVariantColumn},
      {"piece_time", TextId::LibraryPieceTimeColumn},
      {"changed_at", TextId::LibraryChangedColumn},
      {"changed_by", TextId::LibraryChangedByColumn},
  };
  std::vector<Column> columns;
  for (const Spec& s : specs)
    columns.push_back({s.key, text ? presentation::Caption(s.caption, language) : s.key, kInAll});
  std::vector<std::vector<Cell>> rows;
  for (const storage::Part& p : parts) {
    std::vector<Cell> row;
    for (const std::string& value : {p.designation, p.name, p.material, p.machine})
      row.push_back({value, value});
    for (const char* key : {"gear", "teeth", "module", "helix", "variant"}) {
      const std::string value = Input(p, key);
      row.push_back({value, TextOrNull(value)});
    }
    row.push_back({PieceTime(p), p.pieceTime ? Json(*p.pieceTime) : Json()});
    row.push_back({p.stamp.changedAt, p.stamp.changedAt});
    row.push_back({p.stamp.changedBy, p.stamp.changedBy});
    rows.push_back(std::move(row));
  }
  JsonFrame frame;
  frame.rowsKey = "parts";
  WriteTable(out, format, columns, rows, frame);
}

void WriteShow(std::FILE* out, Format format, Language language, const storage::Part& part) {
  if (format == Format::Json) {
    const Json document = Json::parse(storage::WriteInterchange({{}, {}, {part}}));
    std::fputs((document["parts"][0].dump(2) + "\n").c_str(), out);
    return;
  }
  if (format != Format::Text) {
    // The row as the batch and --import read it.
    const std::vector<std::string> header = PartCsvHeader({part});
    const std::vector<std::string> values = PartCsvRow(part, header);
    std::vector<Column> columns;
    std::vector<Cell> row;
    for (size_t i = 0; i < header.size(); ++i) {
      columns.push_back({header[i], header[i], kInAll});
      row.push_back({values[i], values[i]});
    }
    WriteTable(out, format, columns, {row});
    return;
  }
  std::string lines;
  auto line = [&](const std::string& label, const std::string& value) {
    if (!value.empty()) lines += label + ": " + value + "\n";
  };
  line(presentation::Caption(TextId::LibraryDesignationColumn, language), part.designation);
  line(presentation::Caption(TextId::LibraryNameColumn, language), part.name);
  line(presentation::Caption(TextId::LibraryMaterialColumn, language), part.material);
  line(presentation::Caption(TextId::LibraryMachineColumn, language), part.machine);
  line(presentation::Caption(TextId::LibraryBlankDiameterColumn, language), part.blankDiameter);
  for (const auto& [key, value] : part.inputs) line(key, value);
  line(presentation::Caption(TextId::LibraryPieceTimeColumn, language), PieceTime(part));
  const storage::Signature& s = part.signature;
  line(presentation::Caption(TextId::LibraryPreparedBy, language),
       s.preparedBy + (s.preparedOn.empty() ? "" : " " + s.preparedOn));
  line(presentation::Caption(TextId::LibraryCheckedBy, language),
       s.checkedBy + (s.checkedOn.empty() ? "" : " " + s.checkedOn));
  line(presentation::Caption(TextId::LibraryApprovedBy, language),
       s.approvedBy + (s.approvedOn.empty() ? "" : " " + s.approvedOn));
  line(presentation::Caption(TextId::LibraryChangedColumn, language),
       part.stamp.changedAt + " " + part.stamp.changedBy);
  std::fputs(lines.c_str(), out);
}

void Tell(const char* prefix, const std::string& message) {
  std::cerr << prefix << message << '\n';
}

std::unique_ptr<storage::Library> Open(const storage::Location& location, bool create, bool migrate,
                                       Language language, const char* prefix) {
  storage::OpenOptions options;
  options.create = create;
  options.migrate = migrate;
  auto library = storage::Library::Open(location, options);
  for (const storage::Notice& notice : library->Notices())
    if (notice.kind != storage::NoticeKind::PasswordStripped)
      Tell(prefix, presentation::LibraryNoticeText(notice, location.shown, language));
  return library;
}

int Run(const LibraryCommand& command, Format format, Language language, std::FILE* out,
        const char* prefix, const storage::Location& location) {
  using Kind = LibraryCommand::Kind;
  const bool writes = command.kind == Kind::Import || command.kind == Kind::Migrate;
  if (command.kind == Kind::Migrate && location.kind == storage::Location::Kind::Server) {
    try {
      Open(location, false, false, language, prefix);
      return 0;  // nothing to migrate
    } catch (const storage::Error& e) {
      if (e.Kind() != storage::ErrorKind::MigrationNeeded) throw;
    }
    Tell(prefix, presentation::TextWith(TextId::LibraryMigrateAdvice, language, {location.shown}));
    Open(location, false, true, language, prefix);
    return 0;
  }
  // Importing into a chosen file that is missing makes it: the user asked to write there.
  auto library = Open(location, writes, false, language, prefix);
  switch (command.kind) {
    case Kind::List:
      WriteList(out, format, language, library->Parts());
      return 0;
    case Kind::Show: {
      const std::optional<storage::Part> part = library->FindPart(command.argument);
      if (!part) throw storage::Error(storage::ErrorKind::NotFound, command.argument);
      WriteShow(out, format, language, *part);
      return 0;
    }
    case Kind::Import: {
      const std::string bytes = Read(command.argument, language);
      storage::Contents contents;
      if (storage::LooksLikeInterchange(bytes)) {
        contents = storage::ReadInterchange(bytes);
      } else {
        try {
          contents.parts = ReadPartsCsv(bytes);
        } catch (const CsvError& e) {
          throw Failed{CsvMessage(e, command.argument, language)};
        }
      }
      library->Import(contents);
      const std::string summary = presentation::TextWith(
          TextId::LibraryImported, language,
          {std::to_string(contents.parts.size()), std::to_string(contents.hobs.size()),
           std::to_string(contents.machines.size())});
      std::fputs((summary + "\n").c_str(), out);
      return 0;
    }
    case Kind::Export:
      storage::WriteFileAtomically(command.argument, storage::WriteInterchange(library->Export()));
      return 0;
    case Kind::Migrate:
    case Kind::None:
      break;
  }
  return 0;
}

}  // namespace

int RunLibrary(const LibraryCommand& command, Format format, Language language, std::FILE* out,
               const char* prefix) {
  storage::Location location;
  try {
    location = command.location.empty() ? storage::DefaultLocation(std::getenv)
                                        : storage::ParseLocation(command.location);
    // Before connecting, which may fail.
    if (location.passwordStripped)
      Tell(prefix, presentation::LibraryNoticeText({storage::NoticeKind::PasswordStripped, ""},
                                                   location.shown, language));
    return Run(command, format, language, out, prefix, location);
  } catch (const storage::Error& e) {
    std::string message = presentation::LibraryErrorText(e, location.shown, language);
    if (e.Kind() == storage::ErrorKind::Missing)
      message += "; " + std::string(presentation::Text(TextId::LibraryCreateHint, language));
    Tell(prefix, message);
  } catch (const Failed& e) {
    Tell(prefix, e.message);
  }
  return 1;
}

}  // namespace cli
