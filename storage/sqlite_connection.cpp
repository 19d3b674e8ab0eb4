#include "storage/sqlite_connection.h"

#include <sys/vfs.h>

#include <cerrno>
#include <cstring>

namespace storage {

namespace {

// The magic numbers of statfs(2) for the network file systems.
constexpr long kNfs = 0x6969;
constexpr long kSmb = 0x517B;
constexpr long kCifs = 0xFF534D42;
constexpr long kSmb2 = 0xFE534D42;

ErrorKind KindOf(int code, int systemError) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return ErrorKind::Locked;
    case SQLITE_FULL:
      return ErrorKind::DiskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return ErrorKind::Corrupt;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return ErrorKind::ReadOnly;
    case SQLITE_CANTOPEN:
      return ErrorKind::CannotOpen;
    case SQLITE_IOERR:
      // A file-size limit or a full disk met by a write SQLite does not call full itself.
      if (systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT)
        return ErrorKind::DiskFull;
      return ErrorKind::Engine;
    case SQLITE_CONSTRAINT:
      if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE)
        return ErrorKind::Exists;
      if (code == SQLITE_CONSTRAINT_FOREIGNKEY) return ErrorKind::InUse;
      return ErrorKind::Engine;
    default:
      return ErrorKind::Engine;
  }
}

}  // namespace

bool OnNetworkFileSystem(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0) return false;
  const long type = static_cast<long>(info.f_type);
  return type == kNfs || type == kSmb || type == kCifs || type == kSmb2;
}

SqliteConnection::SqliteConnection(const std::string& path, bool create, bool readOnly,
                                   int busyTimeoutMs) {
  int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (create && !readOnly) flags |= SQLITE_OPEN_CREATE;
  flags |= SQLITE_OPEN_NOMUTEX;
  const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (code != SQLITE_OK) Fail(code, path);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  readOnly_ = readOnly || sqlite3_db_readonly(db_, "main") == 1;
  Run("PRAGMA foreign_keys = ON");
}

SqliteConnection::~SqliteConnection() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close_v2(db_);
}

void SqliteConnection::Fail(int code, const std::string& context) {
  const int systemError = db_ ? sqlite3_system_errno(db_) : 0;
  std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  if (!context.empty()) message = context + ": " + message;
  throw Error(KindOf(code, systemError), message);
}

void SqliteConnection::Probe() {
  Query("SELECT count(*) FROM sqlite_master", {});
}

void SqliteConnection::SetJournal(bool wal) {
  Run(wal ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE");
  // In WAL mode a commit is durable once the log is synced: NORMAL syncs at checkpoints, which
  // keeps every committed change through a crash of the program, if not of the machine.
  Run(wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
  // The log of a large import is cut back to this once it has been checkpointed, rather than
  // kept at its largest while the library stays open.
  Run("PRAGMA journal_size_limit = 4194304");
}

void SqliteConnection::CopyTo(const std::string& path) {
  Execute("VACUUM INTO ?", {std::string_view(path)});
}

sqlite3_stmt* SqliteConnection::Prepared(const char* sql, const std::vector<Param>& params) {
  sqlite3_stmt*& statement = statements_[sql];
  if (!statement) {
    const int code =
        sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
      statements_.erase(sql);
      Fail(code);
    }
  }
  for (size_t i = 0; i < params.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    const Param& p = params[i];
    int code = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(p)) {
      code = sqlite3_bind_null(statement, index);
    } else if (const int64_t* n = std::get_if<int64_t>(&p)) {
      code = sqlite3_bind_int64(statement, index, *n);
    } else if (const double* x = std::get_if<double>(&p)) {
      code = sqlite3_bind_double(statement, index, *x);
    } else {
      const std::string_view text = std::get<std::string_view>(p);
      code = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                                 SQLITE_UTF8);
    }
    if (code != SQLITE_OK) Fail(code);
  }
  return statement;
}

std::vector<Row> SqliteConnection::Query(const char* sql, const std::vector<Param>& params) {
  sqlite3_stmt* statement = Prepared(sql, params);
  std::vector<Row> rows;
  int code;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    const int columns = sqlite3_column_count(statement);
    Row row(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
          row[c] = static_cast<int64_t>(sqlite3_column_int64(statement, c));
          break;
        case SQLITE_FLOAT:
          row[c] = sqlite3_column_double(statement, c);
          break;
        case SQLITE_NULL:
          break;
        default: {
          const unsigned char* text = sqlite3_column_text(statement, c);
          row[c] = std::string(reinterpret_cast<const char*>(text),
                               static_cast<size_t>(sqlite3_column_bytes(statement, c)));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code != SQLITE_DONE) Fail(code);
  return rows;
}

int64_t SqliteConnection::Execute(const char* sql, const std::vector<Param>& params) {
  sqlite3_stmt* statement = Prepared(sql, params);
  int code;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code != SQLITE_DONE) Fail(code);
  return sqlite3_changes64(db_);
}

void SqliteConnection::Run(const std::string& sql) {
  char* message = nullptr;
  const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  if (code != SQLITE_OK) {
    sqlite3_free(message);
    Fail(code);
  }
}

void SqliteConnection::Begin() {
  Run("BEGIN IMMEDIATE");
}

void SqliteConnection::Commit() {
  Run("COMMIT");
}

void SqliteConnection::Rollback() noexcept {
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// An import names each machine before the first part that names it, in the same transaction, so
// that the parts' foreign key holds by the order of the writes. Checked by SQLite, every upsert
// of a part would open a statement journal, since a failed check must undo the row; the import
// runs without the check, and the connection has it again afterwards.
void SqliteConnection::BeginBulk() {
  Run("PRAGMA foreign_keys = OFF");
}

void SqliteConnection::EndBulk() noexcept {
  sqlite3_exec(db_, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
}

bool SqliteConnection::HasTable(const char* name) {
  return !Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                {std::string_view(name)})
              .empty();
}

}  // namespace storage
