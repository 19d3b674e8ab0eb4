/*
 * Keeps parts, hobs and machines in an SQLite file or a PostgreSQL database behind one Connection
 * interface. Open picks the backend, makes or migrates the schema and collects notices; reads then
 * query directly, while changes pass through Writer, which refuses a read-only library. Single
 * saves and removals compare the version the caller loaded, so a change made meanwhile by someone
 * else surfaces as a conflict. Importer holds one bulk transaction over many upserts until Commit
 * or Abandon. A default file that does not exist leaves connection_ null: reads find nothing, and
 * the first write makes it.
 */
#include "storage/library.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <set>

#include "storage/postgres_connection.h"
#include "storage/schema.h"
#include "storage/sqlite_connection.h"

namespace storage {

namespace {

using Params = std::vector<Param>;

// ReadPart takes these columns by position: inputs is 5, piece_time 6 and the stamp starts at 13.
// A column added or moved here must move there and in kOnePart too.
constexpr const char* kAllParts =
    "SELECT designation, name, material, machine, blank_diameter, inputs, piece_time, "
    "prepared_by, prepared_on, checked_by, checked_on, approved_by, approved_on, changed_by, "
    "changed_at, version FROM part ORDER BY designation";
constexpr const char* kOnePart =
    "SELECT designation, name, material, machine, blank_diameter, inputs, piece_time, "
    "prepared_by, prepared_on, checked_by, checked_on, approved_by, approved_on, changed_by, "
    "changed_at, version FROM part WHERE designation = ?";
constexpr const char* kInsertPart =
    "INSERT INTO part (designation, name, material, machine, blank_diameter, inputs, "
    "piece_time, prepared_by, prepared_on, checked_by, checked_on, approved_by, approved_on, "
    "changed_by, changed_at, version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Overwrites a row with the same designation whatever its version, and counts on from the stored
// one: an import over version 4 leaves 5, so an editor still holding 4 gets a conflict on saving.
// A new row takes the version from the parameters.
constexpr const char* kUpsertPart =
    "INSERT INTO part (designation, name, material, machine, blank_diameter, inputs, "
    "piece_time, prepared_by, prepared_on, checked_by, checked_on, approved_by, approved_on, "
    "changed_by, changed_at, version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (designation) DO UPDATE SET name = excluded.name, material = "
    "excluded.material, machine = excluded.machine, blank_diameter = excluded.blank_diameter, "
    "inputs = excluded.inputs, piece_time = excluded.piece_time, prepared_by = "
    "excluded.prepared_by, prepared_on = excluded.prepared_on, checked_by = excluded.checked_by, "
    "checked_on = excluded.checked_on, approved_by = excluded.approved_by, approved_on = "
    "excluded.approved_on, changed_by = excluded.changed_by, changed_at = excluded.changed_at, "
    "version = part.version + 1";
// The first sixteen placeholders are those of PartParams; SaveRecord appends the last two, the key
// and the version loaded. A row whose version has moved on is not matched, which shows only in the
// count of rows changed.
constexpr const char* kUpdatePart =
    "UPDATE part SET designation = ?, name = ?, material = ?, machine = ?, blank_diameter = ?, "
    "inputs = ?, piece_time = ?, prepared_by = ?, prepared_on = ?, checked_by = ?, "
    "checked_on = ?, approved_by = ?, approved_on = ?, changed_by = ?, changed_at = ?, "
    "version = ? WHERE designation = ? AND version = ?";
constexpr const char* kDeletePart = "DELETE FROM part WHERE designation = ? AND version = ?";
constexpr const char* kPartStamp = "SELECT changed_by, changed_at FROM part WHERE designation = ?";

constexpr const char* kAllHobs =
    "SELECT designation, outside_diameter, starts, hand, usable_length, gashes, axial_pitch, "
    "tool_life, sharpenings, price, sharpening_cost, changed_by, changed_at, version FROM hob "
    "ORDER BY designation";
constexpr const char* kInsertHob =
    "INSERT INTO hob (designation, outside_diameter, starts, hand, usable_length, gashes, "
    "axial_pitch, tool_life, sharpenings, price, sharpening_cost, changed_by, changed_at, "
    "version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kUpsertHob =
    "INSERT INTO hob (designation, outside_diameter, starts, hand, usable_length, gashes, "
    "axial_pitch, tool_life, sharpenings, price, sharpening_cost, changed_by, changed_at, "
    "version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (designation) DO "
    "UPDATE SET outside_diameter = excluded.outside_diameter, starts = excluded.starts, hand = "
    "excluded.hand, usable_length = excluded.usable_length, gashes = excluded.gashes, "
    "axial_pitch = excluded.axial_pitch, tool_life = excluded.tool_life, sharpenings = "
    "excluded.sharpenings, price = excluded.price, sharpening_cost = excluded.sharpening_cost, "
    "changed_by = excluded.changed_by, changed_at = excluded.changed_at, "
    "version = hob.version + 1";
constexpr const char* kUpdateHob =
    "UPDATE hob SET designation = ?, outside_diameter = ?, starts = ?, hand = ?, "
    "usable_length = ?, gashes = ?, axial_pitch = ?, tool_life = ?, sharpenings = ?, "
    "price = ?, sharpening_cost = ?, changed_by = ?, changed_at = ?, version = ? "
    "WHERE designation = ? AND version = ?";
constexpr const char* kDeleteHob = "DELETE FROM hob WHERE designation = ? AND version = ?";
constexpr const char* kHobStamp = "SELECT changed_by, changed_at FROM hob WHERE designation = ?";

constexpr const char* kAllMachines =
    "SELECT name, largest_module, largest_blank_diameter, axial_stroke, helix_swivel, "
    "hob_speed_min, hob_speed_max, speed_steps, feed_steps, rapid_rate, changed_by, changed_at, "
    "version FROM machine ORDER BY name";
constexpr const char* kInsertMachine =
    "INSERT INTO machine (name, largest_module, largest_blank_diameter, axial_stroke, "
    "helix_swivel, hob_speed_min, hob_speed_max, speed_steps, feed_steps, rapid_rate, "
    "changed_by, changed_at, version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kUpsertMachine =
    "INSERT INTO machine (name, largest_module, largest_blank_diameter, axial_stroke, "
    "helix_swivel, hob_speed_min, hob_speed_max, speed_steps, feed_steps, rapid_rate, "
    "changed_by, changed_at, version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (name) DO UPDATE SET largest_module = excluded.largest_module, "
    "largest_blank_diameter = excluded.largest_blank_diameter, axial_stroke = "
    "excluded.axial_stroke, helix_swivel = excluded.helix_swivel, hob_speed_min = "
    "excluded.hob_speed_min, hob_speed_max = excluded.hob_speed_max, speed_steps = "
    "excluded.speed_steps, feed_steps = excluded.feed_steps, rapid_rate = excluded.rapid_rate, "
    "changed_by = excluded.changed_by, changed_at = excluded.changed_at, "
    "version = machine.version + 1";
constexpr const char* kUpdateMachine =
    "UPDATE machine SET name = ?, largest_module = ?, largest_blank_diameter = ?, "
    "axial_stroke = ?, helix_swivel = ?, hob_speed_min = ?, hob_speed_max = ?, "
    "speed_steps = ?, feed_steps = ?, rapid_rate = ?, changed_by = ?, changed_at = ?, "
    "version = ? WHERE name = ? AND version = ?";
constexpr const char* kDeleteMachine = "DELETE FROM machine WHERE name = ? AND version = ?";
constexpr const char* kMachineStamp = "SELECT changed_by, changed_at FROM machine WHERE name = ?";
// A machine a part names before the library holds it: its name alone.
constexpr const char* kMachineName =
    "INSERT INTO machine (name, largest_module, largest_blank_diameter, axial_stroke, "
    "helix_swivel, hob_speed_min, hob_speed_max, speed_steps, feed_steps, rapid_rate, "
    "changed_by, changed_at, version) VALUES (?, '', '', '', '', '', '', '', '', '', ?, ?, 1) "
    "ON CONFLICT (name) DO NOTHING";
constexpr const char* kVersion = "SELECT version FROM schema_version";

// Hands over a view, so the text must stay alive and unchanged until the statement has run.
Param P(const std::string& text) {
  return std::string_view(text);
}
// NULL for an empty text: a part without a machine names none.
Param OrNull(const std::string& text) {
  return text.empty() ? Param() : Param(std::string_view(text));
}

// A JSON string as nlohmann's dump writes it (UTF-8 as it is, control characters escaped),
// runs of plain bytes appended at once.
void AppendJsonString(std::string& out, const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  // Start of the run not yet copied. For a"b the quote at index 1 flushes the a, writes the escape
  // and sets this to 2; the append after the loop adds the b.
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char u = static_cast<unsigned char>(text[i]);
    if (u >= 0x20 && u != '"' && u != '\\') continue;
    out.append(text, plain, i - plain);
    plain = i + 1;
    switch (u) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        out += "\\u00";
        out += kHex[u >> 4];
        out += kHex[u & 15];
    }
  }
  out.append(text, plain, std::string::npos);
  out += '"';
}

// The inputs as one JSON object of strings (written by hand: an import writes one per part).
void InputsJson(const std::map<std::string, std::string>& inputs, std::string& out) {
  // Importer passes the same string for part after part, so the text of the previous one has to go
  // first.
  out.clear();
  out += '{';
  for (const auto& [key, value] : inputs) {
    // A size of 1 means only the brace is there, so the first pair gets no comma and each later
    // one does.
    if (out.size() > 1) out += ',';
    AppendJsonString(out, key);
    out += ':';
    AppendJsonString(out, value);
  }
  out += '}';
}

std::map<std::string, std::string> ParseInputs(const std::string& text) {
  std::map<std::string, std::string> inputs;
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  // Parsing without exceptions turns broken text into a discarded value, which is not an object
  // either; such a part loads with no inputs instead of failing the whole list.
  if (!json.is_object()) return inputs;
  for (const auto& [key, value] : json.items())
    if (value.is_string()) inputs[key] = value.get<std::string>();
  return inputs;
}

// Expects changed_by, changed_at and version side by side, beginning at column first.
Stamp ReadStamp(const Row& row, size_t first) {
  return {Text(row[first]), Text(row[first + 1]), Integer(row[first + 2])};
}

Part ReadPart(const Row& r) {
  Part p;
  p.designation = Text(r[0]);
  p.name = Text(r[1]);
  p.material = Text(r[2]);
  p.machine = Text(r[3]);
  p.blankDiameter = Text(r[4]);
  p.inputs = ParseInputs(Text(r[5]));
  // A whole number may arrive as an integer, so both types are accepted. A null matches neither
  // and leaves pieceTime as constructed.
  if (const double* x = std::get_if<double>(&r[6])) p.pieceTime = *x;
  if (const int64_t* n = std::get_if<int64_t>(&r[6])) p.pieceTime = static_cast<double>(*n);
  p.signature = {Text(r[7]), Text(r[8]), Text(r[9]), Text(r[10]), Text(r[11]), Text(r[12])};
  p.stamp = ReadStamp(r, 13);
  return p;
}

// The columns of a part in the order of the statements, inputs the JSON text kept alive by the
// caller; into a vector that keeps its capacity from one record to the next.
void PartParams(Params& out, const Part& p, const std::string& inputs, const Stamp& s) {
  // The list views the texts of p and s as well as inputs, so all three must outlive the call that
  // executes it.
  const Signature& g = p.signature;
  out.assign({P(p.designation), P(p.name), P(p.material), OrNull(p.machine), P(p.blankDiameter),
              P(inputs), p.pieceTime ? Param(*p.pieceTime) : Param(), P(g.preparedBy),
              P(g.preparedOn), P(g.checkedBy), P(g.checkedOn), P(g.approvedBy), P(g.approvedOn),
              P(s.changedBy), P(s.changedAt), s.version});
}

void HobParams(Params& out, const Hob& h, const Stamp& s) {
  out.assign({P(h.designation), P(h.outsideDiameter), P(h.starts), P(h.hand), P(h.usableLength),
              P(h.gashes), P(h.axialPitch), P(h.toolLife), P(h.sharpenings), P(h.price),
              P(h.sharpeningCost), P(s.changedBy), P(s.changedAt), s.version});
}

void MachineParams(Params& out, const Machine& m, const Stamp& s) {
  out.assign({P(m.name), P(m.largestModule), P(m.largestBlankDiameter), P(m.axialStroke),
              P(m.helixSwivel), P(m.hobSpeedMin), P(m.hobSpeedMax), P(m.speedSteps), P(m.feedSteps),
              P(m.rapidRate), P(s.changedBy), P(s.changedAt), s.version});
}

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// Makes the parents only: /a/b/c.db gives /a and then /a/b, as what follows the last slash is the
// file. The search starts at index 1 to step over the root.
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    // A folder that already exists is the usual case and passes. Missing permission or a read-only
    // file system is told apart from other failures.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      throw Error(errno == EACCES || errno == EROFS ? ErrorKind::ReadOnly : ErrorKind::CannotOpen,
                  folder + ": " + std::strerror(errno));
  }
}

// The name of the copy made before a migration: beside the file, not yet taken.
std::string BackupName(const std::string& path, int version) {
  const std::string base = path + ".v" + std::to_string(version) + ".backup";
  std::string name = base;
  // For version 2 of x.db the names tried are x.db.v2.backup, x.db.v2.backup-2, x.db.v2.backup-3
  // and so on, so an earlier copy is not overwritten.
  for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

std::string LoginName() {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  // The call also returns 0 when the user has no entry, with found left null, hence the separate
  // test. The name lies in the local buffer and is copied into the returned string.
  if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
    return found->pw_name;
  const char* user = std::getenv("USER");
  return user ? user : "uid " + std::to_string(geteuid());
}

// Fixed width and UTC, so comparing two stamps as text also orders them by time, to the second.
std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

Library::Library(Location location, OpenOptions options)
    : location_(std::move(location)), options_(std::move(options)) {
  if (options_.user.empty()) options_.user = LoginName();
}

Library::~Library() = default;

std::unique_ptr<Library> Library::Open(const Location& location, const OpenOptions& options) {
  std::unique_ptr<Library> library(new Library(location, options));
  if (location.passwordStripped) library->notices_.push_back({NoticeKind::PasswordStripped, ""});
  if (location.kind == Location::Kind::Server) {
    // Set before OpenServer, because MakeSchema and Migrate look at it to decide whether to take
    // the PostgreSQL lock.
    library->sqlite_ = false;
    library->OpenServer();
  } else {
    library->OpenFile();
  }
  return library;
}

int Library::StoredVersion() {
  const std::vector<Row> rows = connection_->Query(kVersion, {});
  // The version table holds exactly one row; none or several means the library cannot be trusted
  // to match any schema.
  if (rows.size() != 1) throw Error(ErrorKind::Corrupt, location_.shown);
  return static_cast<int>(Integer(rows[0][0]));
}

void Library::MakeSchema() {
  InTransaction([&](Connection& c) {
    // Two programs may make the same new database at once: one waits for the other.
    if (!sqlite_) c.Run("SELECT pg_advisory_xact_lock(7303)");
    // Asked again inside the transaction: a program that waited for the lock finds the tables made
    // by the other and leaves them alone.
    if (c.HasTable("schema_version")) return;
    for (const std::string& statement : SchemaStatements()) c.Run(statement);
  });
}

void Library::Migrate() {
  InTransaction([&](Connection& c) {
    // The same lock number as in MakeSchema, so making and migrating exclude each other.
    // PostgreSQL releases it when the transaction ends.
    if (!sqlite_) c.Run("SELECT pg_advisory_xact_lock(7303)");
    const int version = StoredVersion();  // again, inside the transaction
    // A stored version of 1 with a current one of 3 runs the statements for 1 and then for 2, in
    // one transaction, so a failure undoes both. If another program migrated during the wait, the
    // loop does nothing.
    for (int v = version; v < kSchemaVersion; ++v)
      for (const std::string& statement : MigrationStatements(v)) c.Run(statement);
  });
}

void Library::OpenFile() {
  const std::string& path = location_.path;
  const bool network = OnNetworkFileSystem(path);
  if (network) notices_.push_back({NoticeKind::NetworkFileSystem, path});
  // Holds for the paths that make a new schema and return early; an existing library replaces it
  // with the version read.
  foundVersion_ = kSchemaVersion;
  if (!Exists(path)) {
    // Tested before options_.create, so a missing default file is no error even when creating was
    // not asked for.
    if (location_.isDefault) return;  // made on the first save
    if (!options_.create) throw Error(ErrorKind::Missing, path);
    auto connection = std::make_unique<SqliteConnection>(path, true, false, options_.busyTimeoutMs);
    connection->SetJournal(!network);
    // Stored before MakeSchema, which reaches the connection through Writer; with a null one
    // Writer would open the file itself.
    connection_ = std::move(connection);
    MakeSchema();
    return;
  }
  auto connection = std::make_unique<SqliteConnection>(path, false, false, options_.busyTimeoutMs);
  connection->Probe();
  readOnly_ = !connection->Writable();
  // Keeps SetJournal and CopyTo within reach after ownership has passed to connection_, which
  // knows only the common interface.
  SqliteConnection& sqlite = *connection;
  connection_ = std::move(connection);
  if (!connection_->HasTable("schema_version")) {
    // An empty file becomes a library; a database of something else is left alone.
    if (!connection_->Query("SELECT 1 FROM sqlite_master LIMIT 1", {}).empty())
      throw Error(ErrorKind::Corrupt, path);
    if (readOnly_) throw Error(ErrorKind::ReadOnly, path);
    sqlite.SetJournal(!network);
    MakeSchema();
    return;
  }
  foundVersion_ = StoredVersion();
  if (foundVersion_ > kSchemaVersion) {
    // Assigning alone would open the second connection before closing the first. The reference
    // sqlite dangles from here on, so this branch must return without using it.
    connection_.reset();
    connection_ = std::make_unique<SqliteConnection>(path, false, true, options_.busyTimeoutMs);
    readOnly_ = newer_ = true;
    notices_.push_back({NoticeKind::NewerSchema, path});
    return;
  }
  if (readOnly_) {
    // A file that cannot be written cannot be migrated, and the statements above are written for
    // the current schema.
    if (foundVersion_ < kSchemaVersion) throw Error(ErrorKind::ReadOnly, path);
    return;
  }
  sqlite.SetJournal(!network);
  if (foundVersion_ < kSchemaVersion) {
    // The copy comes first: if it fails, the exception leaves the file unmigrated. Its name goes
    // into the notice so the user can find it.
    const std::string copy = BackupName(path, foundVersion_);
    sqlite.CopyTo(copy);
    Migrate();
    notices_.push_back({NoticeKind::Migrated, copy});
  }
}

void Library::OpenServer() {
  connection_ = std::make_unique<PostgresConnection>(location_.connection, location_.shown);
  if (!connection_->HasTable("schema_version")) {
    MakeSchema();
    foundVersion_ = kSchemaVersion;
    return;
  }
  foundVersion_ = StoredVersion();
  if (foundVersion_ > kSchemaVersion) {
    readOnly_ = newer_ = true;
    notices_.push_back({NoticeKind::NewerSchema, location_.shown});
  } else if (foundVersion_ < kSchemaVersion) {
    // Unlike a file, an older server database is migrated only when the options say so. No copy is
    // made, so the notice has no name to give.
    if (!options_.migrate)
      throw Error(ErrorKind::MigrationNeeded,
                  location_.shown + ": version " + std::to_string(foundVersion_));
    Migrate();
    notices_.push_back({NoticeKind::Migrated, ""});
  }
}

Connection& Library::Writer() {
  // Tested before readOnly_, because a newer library sets both flags and should be reported as
  // newer.
  if (newer_) throw Error(ErrorKind::NewerSchema, location_.shown);
  if (readOnly_) throw Error(ErrorKind::ReadOnly, location_.shown);
  if (!connection_) {
    const std::string& path = location_.path;
    MakeFolders(path);
    auto connection = std::make_unique<SqliteConnection>(path, true, false, options_.busyTimeoutMs);
    connection->SetJournal(!OnNetworkFileSystem(path));
    // Must precede MakeSchema, which comes back here through InTransaction; while the pointer was
    // null each round would start another.
    connection_ = std::move(connection);
    MakeSchema();
  }
  return *connection_;
}

void Library::InTransaction(const std::function<void(Connection&)>& change) {
  // Writer may run a whole transaction of its own to make the schema, so it has to finish before
  // Begin. For the same reason change must not start another one.
  Connection& c = Writer();
  c.Begin();
  try {
    change(c);
    c.Commit();
  } catch (...) {
    c.Rollback();
    throw;
  }
}

Stamp Library::NewStamp(int64_t version) const {
  return {options_.user, UtcNow(), version};
}

// Builds the error for the caller to throw. A conflict whose row is gone becomes Deleted and names
// nobody; otherwise the row tells who changed it and when. It must run after the rollback, since
// PostgreSQL refuses queries in a failed transaction.
Error Library::Changed(ErrorKind kind, const char* stampSql, const std::string& key) {
  const std::vector<Row> rows = connection_->Query(stampSql, {P(key)});
  if (rows.empty() && kind == ErrorKind::Conflict) kind = ErrorKind::Deleted;
  Error error(kind, key);
  if (!rows.empty()) {
    error.changedBy = Text(rows[0][0]);
    error.changedAt = Text(rows[0][1]);
  }
  return error;
}

std::vector<Part> Library::Parts() {
  std::vector<Part> parts;
  if (!connection_) return parts;
  for (const Row& row : connection_->Query(kAllParts, {})) parts.push_back(ReadPart(row));
  return parts;
}

std::optional<Part> Library::FindPart(const std::string& designation) {
  if (!connection_) return std::nullopt;
  const std::vector<Row> rows = connection_->Query(kOnePart, {P(designation)});
  if (rows.empty()) return std::nullopt;
  return ReadPart(rows[0]);
}

std::vector<Hob> Library::Hobs() {
  std::vector<Hob> hobs;
  if (!connection_) return hobs;
  // Filled by position: the eleven texts must follow the order of both kAllHobs and the fields of
  // Hob, and the stamp starts at column 11.
  for (const Row& r : connection_->Query(kAllHobs, {}))
    hobs.push_back({Text(r[0]), Text(r[1]), Text(r[2]), Text(r[3]), Text(r[4]), Text(r[5]),
                    Text(r[6]), Text(r[7]), Text(r[8]), Text(r[9]), Text(r[10]), ReadStamp(r, 11)});
  return hobs;
}

std::vector<Machine> Library::Machines() {
  std::vector<Machine> machines;
  if (!connection_) return machines;
  // As for hobs, with ten texts and the stamp at column 10.
  for (const Row& r : connection_->Query(kAllMachines, {}))
    machines.push_back({Text(r[0]), Text(r[1]), Text(r[2]), Text(r[3]), Text(r[4]), Text(r[5]),
                        Text(r[6]), Text(r[7]), Text(r[8]), Text(r[9]), ReadStamp(r, 10)});
  return machines;
}

// Opens no transaction and does not go through Writer, so it belongs inside a running change. A
// machine already stored keeps its data.
void Library::WriteMachineName(const std::string& name, const Stamp& stamp) {
  connection_->Execute(kMachineName, {P(name), P(stamp.changedBy), P(stamp.changedAt)});
}

void Library::SaveRecord(const std::string& key, int64_t version, const Params& params,
                         const char* insertSql, const char* updateSql, const char* stampSql,
                         const std::function<void(Connection&)>& before) {
  // Lives outside the lambda so the handler can tell a version mismatch found here from an error
  // raised by the database.
  bool changed = false;
  try {
    InTransaction([&](Connection& c) {
      if (before) before(c);
      // Version 0 marks a record not stored yet. With any other value the update looks for that
      // version while params already carry the next: a record loaded at 3 is written as 4 where
      // the row still has 3.
      if (version == 0) {
        c.Execute(insertSql, params);
        return;
      }
      Params update = params;
      update.push_back(P(key));
      update.push_back(version);
      changed = c.Execute(updateSql, update) == 0;
      // Throwing is what makes InTransaction roll back, which also undoes whatever before has
      // written.
      if (changed) throw Error(ErrorKind::Conflict, key);
    });
  } catch (const Error& error) {
    // Completed after the rollback, with who changed the record last and when.
    if (changed) throw Changed(ErrorKind::Conflict, stampSql, key);
    // A new record whose key is taken: the error is completed with who last changed the record
    // that holds it.
    if (error.Kind() == ErrorKind::Exists) throw Changed(ErrorKind::Exists, stampSql, key);
    throw;
  }
}

Part Library::SavePart(const Part& part) {
  if (const auto fault = CheckPart(part, 1)) ThrowFault(*fault);
  Part saved = part;
  // A new part goes from 0 to 1. The caller must carry on with the returned copy, since saving the
  // old one again would meet a version that has moved on.
  saved.stamp = NewStamp(part.stamp.version + 1);
  std::string inputs;
  InputsJson(part.inputs, inputs);
  Params params;
  PartParams(params, part, inputs, saved.stamp);
  SaveRecord(part.designation, part.stamp.version, params, kInsertPart, kUpdatePart, kPartStamp,
             [&](Connection&) {
               // Runs in the same transaction ahead of the part, so the machine's row exists when
               // the part names it and disappears if the part fails.
               if (!part.machine.empty()) WriteMachineName(part.machine, saved.stamp);
             });
  return saved;
}

Hob Library::SaveHob(const Hob& hob) {
  if (const auto fault = CheckHob(hob, 1)) ThrowFault(*fault);
  Hob saved = hob;
  saved.stamp = NewStamp(hob.stamp.version + 1);
  Params params;
  HobParams(params, hob, saved.stamp);
  // The empty function means there is nothing to write first; SaveRecord tests for it.
  SaveRecord(hob.designation, hob.stamp.version, params, kInsertHob, kUpdateHob, kHobStamp, {});
  return saved;
}

Machine Library::SaveMachine(const Machine& machine) {
  if (const auto fault = CheckMachine(machine, 1)) ThrowFault(*fault);
  Machine saved = machine;
  saved.stamp = NewStamp(machine.stamp.version + 1);
  Params params;
  MachineParams(params, machine, saved.stamp);
  SaveRecord(machine.name, machine.stamp.version, params, kInsertMachine, kUpdateMachine,
             kMachineStamp, {});
  return saved;
}

void Library::RemoveRecord(const std::string& key, int64_t version, const char* deleteSql,
                           const char* stampSql) {
  bool changed = false;
  try {
    InTransaction([&](Connection& c) {
      // No row deleted means the record is gone or has a version other than the one the caller
      // saw; Changed finds out which.
      changed = c.Execute(deleteSql, {P(key), version}) == 0;
      if (changed) throw Error(ErrorKind::Conflict, key);
    });
  } catch (const Error&) {
    if (changed) throw Changed(ErrorKind::Conflict, stampSql, key);
    throw;
  }
}

void Library::RemovePart(const Part& part) {
  RemoveRecord(part.designation, part.stamp.version, kDeletePart, kPartStamp);
  // Reached only when the removal was committed. The list lives in memory, so a part can be
  // restored only through this Library object.
  removed_.push_back(part);
}

Part Library::RestorePart(const std::string& designation) {
  // Newest first: if a designation was removed twice, the later state comes back.
  for (auto it = removed_.rbegin(); it != removed_.rend(); ++it) {
    if (it->designation != designation) continue;
    Part part = *it;
    // Makes SavePart insert rather than update. If the designation has been taken meanwhile it
    // throws, and the part stays in the list for another try.
    part.stamp.version = 0;
    Part saved = SavePart(part);
    // A reverse iterator's base lies one element past it, so the next one's base is the element
    // itself, as erase needs.
    removed_.erase(std::next(it).base());
    return saved;
  }
  throw Error(ErrorKind::NotFound, designation);
}

void Library::RemoveHob(const Hob& hob) {
  RemoveRecord(hob.designation, hob.stamp.version, kDeleteHob, kHobStamp);
}

void Library::RemoveMachine(const Machine& machine) {
  RemoveRecord(machine.name, machine.stamp.version, kDeleteMachine, kMachineStamp);
}

void Library::Import(const Contents& contents, const std::function<void(size_t)>& progress) {
  // Checks everything before the first write. Should a later step throw, the destructor of import
  // rolls back what was added.
  CheckContents(contents);
  Importer import(*this);
  // Machines go before parts, so a part naming one of them needs no extra statement for a bare
  // name.
  for (size_t i = 0; i < contents.machines.size(); ++i) import.Add(contents.machines[i], i + 1);
  for (size_t i = 0; i < contents.hobs.size(); ++i) import.Add(contents.hobs[i], i + 1);
  for (size_t i = 0; i < contents.parts.size(); ++i) {
    import.Add(contents.parts[i], i + 1);
    // Counts parts only: 2500 of them report 1024, 2048 and, after the commit, 2500. An exception
    // from progress inside the loop abandons the import.
    if (progress && (i + 1) % 1024 == 0) progress(i + 1);
  }
  import.Commit();
  if (progress) progress(contents.parts.size());
}

Contents Library::Export() {
  return {Machines(), Hobs(), Parts()};
}

// One stamp serves the whole import, so its records share user and time. The library is held by
// reference and must outlive the importer.
Importer::Importer(Library& library) : library_(library), stamp_(library.NewStamp(1)) {}

Importer::~Importer() {
  Abandon();
}

Connection& Importer::Writing() {
  if (over_) throw Error(ErrorKind::Engine, "the import has ended");
  if (!connection_) {
    Connection& c = library_.Writer();
    // Bulk mode encloses the transaction: it starts before Begin and ends after the commit or
    // rollback.
    c.BeginBulk();
    try {
      c.Begin();
    } catch (...) {
      // connection_ is not set yet, so Abandon would leave bulk mode on; it is ended here instead.
      c.EndBulk();
      over_ = true;
      throw;
    }
    connection_ = &c;
  }
  return *connection_;
}

// Runs sql with whatever params_ holds, so the caller fills it just before. One failing statement
// gives up the whole import, earlier records included.
void Importer::Write(const char* sql) {
  Connection& c = Writing();
  try {
    c.Execute(sql, params_);
  } catch (...) {
    Abandon();
    throw;
  }
}

void Importer::Abandon() noexcept {
  if (over_) return;
  // Set first, so later calls, the destructor's among them, do nothing. Without a connection no
  // transaction was begun and there is nothing to undo.
  over_ = true;
  if (!connection_) return;
  connection_->Rollback();
  connection_->EndBulk();
}

void Importer::Add(const Machine& machine, size_t row) {
  if (const auto fault = CheckMachine(machine, row)) {
    // A bad record also discards the good ones before it; a later valid record is then refused by
    // Writing.
    Abandon();
    ThrowFault(*fault);
  }
  MachineParams(params_, machine, stamp_);
  Write(kUpsertMachine);
  // Noted once the write has succeeded, so that parts naming this machine skip the insert.
  machineNames_.insert(machine.name);
  ++machines_;
}

void Importer::Add(const Hob& hob, size_t row) {
  if (const auto fault = CheckHob(hob, row)) {
    Abandon();
    ThrowFault(*fault);
  }
  HobParams(params_, hob, stamp_);
  Write(kUpsertHob);
  ++hobs_;
}

void Importer::Add(const Part& part, size_t row) {
  if (const auto fault = CheckPart(part, row)) {
    Abandon();
    ThrowFault(*fault);
  }
  // Has to come before PartParams, as both statements share params_. Each name is written at most
  // once per import, however many parts use it.
  if (!part.machine.empty() && machineNames_.find(part.machine) == machineNames_.end()) {
    params_.assign({P(part.machine), P(stamp_.changedBy), P(stamp_.changedAt)});
    Write(kMachineName);
    machineNames_.insert(part.machine);
  }
  // A member rather than a local because params_ views this text, and its storage is used again
  // for the next part.
  InputsJson(part.inputs, inputs_);
  PartParams(params_, part, inputs_, stamp_);
  Write(kUpsertPart);
  ++parts_;
}

void Importer::Commit() {
  // Begins a transaction if nothing was added, so even an empty import makes a default file that
  // does not exist yet.
  Connection& c = Writing();
  try {
    c.Commit();
  } catch (...) {
    Abandon();
    throw;
  }
  // Set before bulk mode ends, so the destructor cannot try to roll back what is already
  // committed.
  over_ = true;
  c.EndBulk();
}

}  // namespace storage
