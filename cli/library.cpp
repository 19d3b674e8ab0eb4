/*
 * Carries out one command on the part library and answers with an exit code. RunLibrary settles
 * the location and turns storage errors and Failed into a message on standard error and exit code
 * 1; other exceptions pass to its caller. Run opens the library and branches on the command's
 * kind. Parts leave as tables, lines or a document, or go on to a calculation as options or as a
 * CSV held in memory. An import reads through Source, then takes an interchange document whole, or
 * CSV rows through a pipeline into one transaction.
 */
#include "cli/library.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/library_csv.h"
#include "cli/library_part.h"
#include "cli/ordered_pipeline.h"
#include "presentation/catalogue.h"
#include "presentation/library_texts.h"
#include "presentation/part_inputs.h"
#include "presentation/part_operation.h"
#include "storage/interchange.h"
#include "storage/library.h"

namespace cli {

namespace {

using presentation::Language;
using presentation::TextId;

// A failure already worded in the user's language, which RunLibrary prints as it stands. It does
// not derive from std::exception, so a handler for that type would not catch it.
struct Failed {
  std::string message;
};

// The file to import, or standard input for "-", read a piece at a time.
class Source {
 public:
  Source(const std::string& file, Language language) : file_(file), language_(language) {
    // When opening fails, Fail throws out of the constructor and the destructor does not run,
    // which is fine as there is no stream to close yet. It reads errno, so no other call may come
    // between the failed open and it.
    in_ = file == "-" ? stdin : std::fopen(file.c_str(), "rb");
    if (!in_) Fail();
  }
  ~Source() {
    // Standard input belongs to the process and is left open.
    if (in_ && in_ != stdin) std::fclose(in_);
  }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  // The next piece; empty at the end.
  std::string_view Next() {
    // The returned view points into buffer_, which the next call overwrites, so a caller that
    // needs the bytes longer must copy them.
    const size_t got = std::fread(buffer_.data(), 1, buffer_.size(), in_);
    // The stream's error flag stays set, so a read that fails after delivering some bytes is
    // reported by the later call that gets none. Without this test a read error would look like
    // the end of the file.
    if (got == 0 && std::ferror(in_)) Fail();
    return {buffer_.data(), got};
  }

 private:
  [[noreturn]] void Fail() {
    throw Failed{presentation::TextWith(TextId::LibraryCannotRead, language_,
                                        {file_, std::strerror(errno)})};
  }

  std::string file_;
  Language language_;
  std::FILE* in_ = nullptr;
  // Made with parentheses for a buffer of 65536 bytes; in braces the number would be taken as the
  // single element of a list.
  std::vector<char> buffer_ = std::vector<char>(size_t{1} << 16);
};

std::string CsvMessage(const CsvError& e, const std::string& file, Language language) {
  switch (e.kind) {
    case CsvError::NoDesignation:
      return presentation::TextWith(TextId::LibraryCsvNoDesignation, language, {file});
    case CsvError::RepeatedColumn:
      return presentation::TextWith(TextId::LibraryCsvRepeatedColumn, language, {file, e.column});
    // Leaves the switch for the row message below, the only one that needs the row number.
    case CsvError::BadRow:
      break;
  }
  return presentation::TextWith(TextId::LibraryCsvBadRow, language, {file, std::to_string(e.row)});
}

// Rows of an imported CSV on their way to the library, each part with the row it was read
// from; the parts of a block used before are assigned over, so that their inputs' nodes and
// texts are reused.
constexpr size_t kPartBlockRows = 256;
struct PartBlock {
  std::vector<storage::Part> parts;
  std::vector<size_t> rows;
  // The entries in use. The vectors do not shrink, so those from count on are left over from an
  // earlier filling and loops must stop at count, not at size().
  size_t count = 0;
  void Add(const storage::Part& part, size_t row) {
    if (count == parts.size()) {
      parts.push_back(part);
      rows.push_back(row);
    } else {
      parts[count] = part;
      rows[count] = row;
    }
    ++count;
  }
};

Json TextOrNull(const std::string& text) {
  return text.empty() ? Json() : Json(text);
}

// A missing input reads as an empty text, which the list then writes as null in JSON.
std::string Input(const storage::Part& part, const char* key) {
  const auto found = part.inputs.find(key);
  return found == part.inputs.end() ? "" : found->second;
}

std::string PieceTime(const storage::Part& part) {
  if (!part.pieceTime) return "";
  // Written by the JSON library, so the digits match those it gives the same number in a document.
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
  // The order here is the order in which the cells are added below: four texts, five inputs, the
  // piece time and the two stamps, twelve in all. A column added here needs its cell at the same
  // place in each row.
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
  // Only the aligned text gets translated captions. The data formats keep the keys, so that
  // programs reading them see the same names in every language.
  std::vector<Column> columns;
  for (const Spec& s : specs)
    columns.push_back({s.key, text ? presentation::Caption(s.caption, language) : s.key, kInAll});
  std::vector<std::vector<Cell>> rows;
  for (const storage::Part& p : parts) {
    std::vector<Cell> row;
    for (const std::string& value : {p.designation, p.name, p.material, p.machine})
      row.push_back({value, value});
    for (const std::string& value :
         {Input(p, presentation::part_key::kGear), Input(p, presentation::part_key::kTeeth),
          Input(p, presentation::part_key::kModule), Input(p, presentation::part_key::kHelix),
          Input(p, presentation::part_key::kVariant)}) {
      // Each cell holds the text and the JSON value. An input that is absent or empty becomes
      // null, while the part's own texts above stay strings even when empty.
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
    // Writes a document with this part alone and takes the part back out, so that the object shown
    // has the same form as in an exported file.
    const Json document = Json::parse(storage::WriteInterchange({{}, {}, {part}}));
    std::fputs((document["parts"][0].dump(2) + "\n").c_str(), out);
    return;
  }
  if (format != Format::Text) {
    // The row as the batch and --import read it.
    const std::vector<std::string> header = PartCsvHeader({part});
    // The values are laid out by the header, so it has to be made first and the two are read by
    // the same index.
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
    // Values that are empty get no line at all.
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
  // The blank comes only with a date, so a signature with neither name nor date stays empty and
  // its line is left out.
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
  // The stripped password is skipped because RunLibrary has already told of it before connecting.
  for (const storage::Notice& notice : library->Notices())
    if (notice.kind != storage::NoticeKind::PasswordStripped)
      Tell(prefix, presentation::LibraryNoticeText(notice, location.shown, language));
  return library;
}

int Run(const LibraryCommand& command, const LibraryOutput& how, std::FILE* out, const char* prefix,
        const storage::Location& location, const SingleCalculation& single) {
  const Format format = how.format;
  const Language language = how.language;
  using Kind = LibraryCommand::Kind;
  const bool writes = command.kind == Kind::Import || command.kind == Kind::Migrate;
  // A server is first opened without leave to migrate, just to learn whether that is needed.
  // Success ends the command with nothing done, and an error other than MigrationNeeded is passed
  // on. The advice is printed before the second opening, which may change the database.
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
      // An unknown designation becomes a storage error, so RunLibrary words it like the others and
      // returns 1.
      if (!part) throw storage::Error(storage::ErrorKind::NotFound, command.argument);
      WriteShow(out, format, language, *part);
      return 0;
    }
    case Kind::Part: {
      const std::optional<storage::Part> part = library->FindPart(command.argument);
      if (!part) throw storage::Error(storage::ErrorKind::NotFound, command.argument);
      // The part is a copy, so the library can be closed before the calculation starts.
      library.reset();
      return single(PartOptions(*part));
    }
    case Kind::AllParts: {
      // The batch reads the parts as a CSV from memory, through its own entry.
      std::string csv = PartsBatchCsv(library->Parts());
      library.reset();
      // The stream reads straight from csv's memory. It is declared after csv and so is closed
      // before the string is destroyed.
      const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(
          fmemopen(csv.data(), csv.size(), "r"), &std::fclose);
      if (!in) throw std::runtime_error(std::string("--all-parts: ") + std::strerror(errno));
      BatchOptions options;
      options.raw = how.raw;
      options.point = how.point;
      return RunBatch(in.get(), out, options).failed ? 1 : 0;
    }
    case Kind::Import: {
      Source source(command.argument, language);
      // Told apart by the first character other than a blank or a byte-order mark.
      std::string start;
      // Pieces are gathered until a telling character turns up, so the choice does not hang on how
      // much one read delivers. With a byte-order mark followed by "\r\n{", the search starts at 3
      // and stops at the brace at 5. What was read stays in start for the parser.
      for (std::string_view piece = source.Next(); !piece.empty(); piece = source.Next()) {
        start.append(piece);
        if (start.find_first_not_of(" \t\r\n", start.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0) !=
            std::string::npos)
          break;
      }
      size_t parts = 0, hobs = 0, machines = 0;
      if (storage::LooksLikeInterchange(start)) {
        // The interchange reader takes the document as one text, so the rest is read before
        // parsing.
        for (std::string_view piece = source.Next(); !piece.empty(); piece = source.Next())
          start.append(piece);
        storage::Contents contents = storage::ReadInterchange(start);
        for (storage::Part& part : contents.parts) {
          // The texts are rewritten first, because the piece time is worked out from them. A time
          // that the file already gives is kept.
          part.inputs = presentation::WrittenPartTexts(std::move(part.inputs));
          if (!part.pieceTime) part.pieceTime = presentation::PartPieceTime(part.inputs, how.point);
        }
        library->Import(contents);
        parts = contents.parts.size();
        hobs = contents.hobs.size();
        machines = contents.machines.size();
      } else {
        // Each row written as it is read, all in one transaction: the rows are read here, their
        // Tpc worked out on a thread of its own and they are written on another, in blocks.
        storage::Importer import(*library);
        const char point = how.point;
        // The second function refers to import, so the pipeline is declared after it and destroyed
        // before it.
        OrderedPipeline<PartBlock> pipeline(
            1, 8,
            [point](PartBlock& block) {
              for (size_t i = 0; i < block.count; ++i)
                block.parts[i].pieceTime =
                    presentation::PartPieceTime(block.parts[i].inputs, point);
            },
            [&import](PartBlock& block) {
              for (size_t i = 0; i < block.count; ++i) import.Add(block.parts[i], block.rows[i]);
              // Only the count is reset: the parts stay in place, to be assigned over when the
              // block is filled again.
              block.count = 0;
            });
        std::unique_ptr<PartBlock> block = pipeline.Spare();
        // The callback fills whatever block currently points to, so a full one is replaced by a
        // spare at once. With 600 rows, two blocks of 256 are submitted here and the last 88 rows
        // are left for Finish.
        PartsCsvReader reader([&](const storage::Part& part, size_t row) {
          block->Add(part, row);
          if (block->count == kPartBlockRows) {
            pipeline.Submit(std::move(block));
            block = pipeline.Spare();
          }
        });
        try {
          // The pieces read to tell the format are the start of the CSV, so they go to the reader
          // before the rest.
          reader.Read(start);
          start = std::string();
          for (std::string_view piece = source.Next(); !piece.empty(); piece = source.Next())
            reader.Read(piece);
          reader.Finish();
        } catch (const CsvError& e) {
          // Leaves before Commit is reached, so a bad row late in the file does not let the
          // earlier ones be committed.
          throw Failed{CsvMessage(e, command.argument, language)};
        }
        // Hands over the last block, which may be partly filled or empty. This has to come before
        // Commit, or its rows would miss the transaction.
        pipeline.Finish(std::move(block));
        import.Commit();
        parts = import.Parts();
      }
      const std::string summary = presentation::TextWith(
          TextId::LibraryImported, language,
          {std::to_string(parts), std::to_string(hobs), std::to_string(machines)});
      std::fputs((summary + "\n").c_str(), out);
      return 0;
    }
    case Kind::Export:
      // The whole document is composed before the file is touched, so a failure while reading the
      // library leaves an existing file as it was.
      storage::WriteFileAtomically(command.argument, storage::WriteInterchange(library->Export()));
      return 0;
    // A location that is not a server comes here as well: it was opened above with create set, and
    // no further step follows.
    case Kind::Migrate:
    case Kind::None:
      break;
  }
  return 0;
}

}  // namespace

int RunLibrary(const LibraryCommand& command, const LibraryOutput& how, std::FILE* out,
               const char* prefix, const SingleCalculation& single) {
  const Language language = how.language;
  // Declared outside the try so that the handlers can name the location. It keeps its default
  // value when working it out is what failed.
  storage::Location location;
  try {
    location = command.location.empty() ? storage::DefaultLocation(std::getenv)
                                        : storage::ParseLocation(command.location);
    // Before connecting, which may fail.
    if (location.passwordStripped)
      Tell(prefix, presentation::LibraryNoticeText({storage::NoticeKind::PasswordStripped, ""},
                                                   location.shown, language));
    return Run(command, how, out, prefix, location, single);
  } catch (const storage::Error& e) {
    std::string message = presentation::LibraryErrorText(e, location.shown, language);
    // Only a missing library gets the hint on how to create one.
    if (e.Kind() == storage::ErrorKind::Missing)
      message += "; " + std::string(presentation::Text(TextId::LibraryCreateHint, language));
    Tell(prefix, message);
  } catch (const Failed& e) {
    Tell(prefix, e.message);
  }
  // Reached only after one of the handlers has printed its message.
  return 1;
}

}  // namespace cli
