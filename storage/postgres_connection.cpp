/*
 * Runs the library's statements on a PostgreSQL server through libpq. Query and Execute both go
 * through Exec, which prepares a statement on its first use, runs it by name afterwards and hands
 * the result to Checked, where a failure becomes an Error. Run sends its text unprepared. After a
 * lost connection Exec and Run try once more on a new one, but only outside a transaction, which
 * inTransaction_ tracks between Begin and Commit or Rollback. Prepared statements belong to one
 * server session, so Reconnect forgets their names.
 */
#include "storage/postgres_connection.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "storage/libpq.h"

namespace storage {

namespace {

// The type OIDs of the columns read as numbers (catalog/pg_type_d.h).
constexpr Oid kInt8 = 20;
constexpr Oid kInt4 = 23;
constexpr Oid kFloat8 = 701;

// Owns a PGresult and clears it at the end of the scope, also when reading the rows throws. It
// cannot be copied, since two owners would clear the same result twice.
struct Result {
  explicit Result(PGresult* r) : result(r) {}
  ~Result() { Pq().clear(result); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  PGresult* result;
};

// The statement with ? numbered as $1, $2, … (no statement of the library holds a ? in a
// literal).
std::string Numbered(const char* sql) {
  // "a = ? AND b = ?" becomes "a = $1 AND b = $2": the numbers follow the order of the parameters.
  std::string out;
  int n = 0;
  for (const char* p = sql; *p; ++p) {
    if (*p == '?')
      out += "$" + std::to_string(++n);
    else
      out += *p;
  }
  return out;
}

// Maps a SQLSTATE to the library's kinds. Codes are compared whole except for class 08, where the
// first two characters decide, so 08006 is Unreachable. A null state becomes an empty code and
// ends as Engine.
ErrorKind KindOf(const char* state) {
  const std::string code = state ? state : "";
  if (code == "23505") return ErrorKind::Exists;
  if (code == "23503") return ErrorKind::InUse;
  if (code == "53100") return ErrorKind::DiskFull;
  if (code == "55P03" || code == "40P01") return ErrorKind::Locked;
  if (code == "25006" || code == "42501") return ErrorKind::ReadOnly;
  if (code.compare(0, 2, "08") == 0 || code == "57P01" || code == "57P02" || code == "57P03")
    return ErrorKind::Unreachable;
  return ErrorKind::Engine;
}

std::string Trimmed(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& connection, const std::string& shown)
    : shown_(shown) {
  conn_ = Pq().connectdb(connection.c_str());
  if (!conn_ || Pq().status(conn_) != CONNECTION_OK) {
    // The message is copied before finish, which frees the connection holding it. The connection
    // is closed here because a constructor that throws does not run its destructor.
    const std::string message = conn_ ? Trimmed(Pq().errorMessage(conn_)) : "out of memory";
    Pq().finish(conn_);
    conn_ = nullptr;
    throw Error(ErrorKind::Unreachable, shown_ + ": " + message);
  }
  Pq().setClientEncoding(conn_, "UTF8");
  Run("SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() {
  Pq().finish(conn_);
}

bool PostgresConnection::Reconnect() {
  // Refused inside a transaction: its earlier statements were lost with the session, and going on
  // with the rest would save half a change.
  if (inTransaction_ || Pq().status(conn_) == CONNECTION_OK) return false;
  Pq().reset(conn_);
  if (Pq().status(conn_) != CONNECTION_OK) return false;
  statements_.clear();
  Pq().setClientEncoding(conn_, "UTF8");
  Result quiet(Pq().exec(conn_, "SET client_min_messages = warning"));
  return true;
}

// Passes a good result on to the caller, who must clear it; a bad one is cleared here before the
// throw. A null result is a failure too, and its message is taken from the connection.
PGresult* PostgresConnection::Checked(PGresult* result) {
  const ExecStatusType status = result ? Pq().resultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  const char* state = result ? Pq().resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  ErrorKind kind = KindOf(state);
  // A failure without a SQLSTATE did not come from the server, so the state of the connection
  // decides the kind.
  if (!state && Pq().status(conn_) != CONNECTION_OK) kind = ErrorKind::Unreachable;
  const std::string message =
      Trimmed(result ? Pq().resultErrorMessage(result) : Pq().errorMessage(conn_));
  Pq().clear(result);
  throw Error(kind, shown_ + ": " + message);
}

PGresult* PostgresConnection::Exec(const char* sql, const std::vector<Param>& params) {
  // Sized once and not grown afterwards, because values holds pointers into these strings until
  // the statement has run. A parameter that is skipped below keeps its null pointer, which libpq
  // sends as NULL.
  std::vector<std::string> texts(params.size());
  std::vector<const char*> values(params.size(), nullptr);
  std::vector<int> lengths(params.size(), 0);
  for (size_t i = 0; i < params.size(); ++i) {
    const Param& p = params[i];
    if (std::holds_alternative<std::monostate>(p)) continue;
    if (const int64_t* n = std::get_if<int64_t>(&p)) {
      texts[i] = std::to_string(*n);
    } else if (const double* x = std::get_if<double>(&p)) {
      char buffer[32];
      // Seventeen significant digits bring a double back exactly: 0.1 is sent as
      // 0.10000000000000001.
      std::snprintf(buffer, sizeof buffer, "%.17g", *x);
      texts[i] = buffer;
    } else {
      texts[i] = std::string(std::get<std::string_view>(p));
    }
    values[i] = texts[i].c_str();
    lengths[i] = static_cast<int>(texts[i].size());
  }
  for (int attempt = 0;; ++attempt) {
    // The map compares the address of sql, not its text. A caller must pass a string that stays in
    // place unchanged, such as a literal; a reused buffer would find the statement prepared for
    // its former text.
    auto found = statements_.find(sql);
    PGresult* result = nullptr;
    if (found == statements_.end()) {
      // Names run s0, s1 and so on. They stay unique within a session because entries are removed
      // only all together, in Reconnect.
      const std::string name = "s" + std::to_string(statements_.size());
      result = Pq().prepare(conn_, name.c_str(), Numbered(sql).c_str(), 0, nullptr);
      if (result && Pq().resultStatus(result) == PGRES_COMMAND_OK) {
        Pq().clear(result);
        found = statements_.emplace(sql, name).first;
        result = nullptr;
      }
    }
    if (found != statements_.end())
      result = Pq().execPrepared(conn_, found->second.c_str(), static_cast<int>(params.size()),
                                 values.data(), lengths.data(), nullptr, 0);
    // A statement outside a transaction reads or is whole by itself: after a lost connection it
    // is run once more on a new one.
    if (attempt == 0 && Pq().status(conn_) != CONNECTION_OK && Reconnect()) {
      Pq().clear(result);
      continue;
    }
    return Checked(result);
  }
}

std::vector<Row> PostgresConnection::Query(const char* sql, const std::vector<Param>& params) {
  Result result(Exec(sql, params));
  const int rows = Pq().ntuples(result.result);
  const int columns = Pq().nfields(result.result);
  std::vector<Row> out(static_cast<size_t>(rows), Row(static_cast<size_t>(columns)));
  for (int c = 0; c < columns; ++c) {
    const Oid type = Pq().ftype(result.result, c);
    for (int r = 0; r < rows; ++r) {
      // A NULL leaves the field as it was default-constructed.
      if (Pq().getisnull(result.result, r, c)) continue;
      const char* value = Pq().getvalue(result.result, r, c);
      const size_t length = static_cast<size_t>(Pq().getlength(result.result, r, c));
      Field& field = out[r][c];
      // Values arrive as text, since Exec asks for text results. Columns of types other than these
      // three stay strings.
      if (type == kInt8 || type == kInt4) {
        int64_t n = 0;
        std::from_chars(value, value + length, n);
        field = n;
      } else if (type == kFloat8) {
        field = std::strtod(value, nullptr);
      } else {
        field = std::string(value, length);
      }
    }
  }
  return out;
}

int64_t PostgresConnection::Execute(const char* sql, const std::vector<Param>& params) {
  Result result(Exec(sql, params));
  const char* changed = Pq().cmdTuples(result.result);
  // The count is an empty string for a statement that reports no rows, which gives 0.
  return changed && *changed ? std::atoll(changed) : 0;
}

void PostgresConnection::Run(const std::string& sql) {
  PGresult* result = Pq().exec(conn_, sql.c_str());
  if (Pq().status(conn_) != CONNECTION_OK && Reconnect()) {
    Pq().clear(result);
    result = Pq().exec(conn_, sql.c_str());
  }
  Pq().clear(Checked(result));
}

void PostgresConnection::Begin() {
  Run("BEGIN");
  // Set only once BEGIN has succeeded, so Run may still reconnect for the BEGIN itself.
  inTransaction_ = true;
}

void PostgresConnection::Commit() {
  // Never sent again on a new connection: a commit whose answer was lost may have been kept.
  PGresult* result = Pq().exec(conn_, "COMMIT");
  // Cleared before Checked can throw, so a Rollback after a failed commit does nothing.
  inTransaction_ = false;
  Pq().clear(Checked(result));
}

void PostgresConnection::Rollback() noexcept {
  if (!inTransaction_) return;
  inTransaction_ = false;
  // On a lost connection nothing is sent: the server drops an unfinished transaction when its
  // session ends.
  if (Pq().status(conn_) == CONNECTION_OK) Pq().clear(Pq().exec(conn_, "ROLLBACK"));
}

// Looks only in the current schema, so a table of the same name in another schema does not count.
bool PostgresConnection::HasTable(const char* name) {
  return !Query(
              "SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = current_schema() AND "
              "tablename = ?",
              {std::string_view(name)})
              .empty();
}

}  // namespace storage
