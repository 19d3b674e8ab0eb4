#include "storage/part_list.h"

#include <sys/stat.h>

#include <memory>

#include "storage/connection.h"
#include "storage/postgres_connection.h"
#include "storage/sqlite_connection.h"

namespace storage {

namespace {

// The keys are those of records.h (input::kGear, …), spelled here as the statement's literals.
constexpr const char* kSqliteList =
    "SELECT designation, name, material, machine, inputs ->> 'gear', inputs ->> 'teeth', "
    "inputs ->> 'module', inputs ->> 'helix', inputs ->> 'variant', piece_time, changed_at, "
    "changed_by FROM part ORDER BY designation";
// PostgreSQL orders by the database's collation; the list is by byte order on both engines.
constexpr const char* kPostgresList =
    "SELECT designation, name, material, machine, CAST(inputs AS json) ->> 'gear', "
    "CAST(inputs AS json) ->> 'teeth', CAST(inputs AS json) ->> 'module', "
    "CAST(inputs AS json) ->> 'helix', CAST(inputs AS json) ->> 'variant', piece_time, "
    "changed_at, changed_by FROM part ORDER BY designation COLLATE \"C\"";

std::optional<double> Number(const Field& field) {
  if (const double* x = std::get_if<double>(&field)) return *x;
  if (const int64_t* n = std::get_if<int64_t>(&field)) return static_cast<double>(*n);
  return std::nullopt;
}

std::string Take(Field& field) {
  if (std::string* text = std::get_if<std::string>(&field)) return std::move(*text);
  return Text(field);
}

}  // namespace

const char* PartListQuery(Location::Kind engine) {
  return engine == Location::Kind::Server ? kPostgresList : kSqliteList;
}

std::vector<PartListRow> ReadPartList(const Location& location) {
  std::unique_ptr<Connection> connection;
  if (location.kind == Location::Kind::Server) {
    connection = std::make_unique<PostgresConnection>(location.connection, location.shown);
  } else {
    struct stat info {};
    if (stat(location.path.c_str(), &info) != 0) {
      if (location.isDefault) return {};  // made on the first save
      throw Error(ErrorKind::Missing, location.path);
    }
    auto sqlite = std::make_unique<SqliteConnection>(location.path, false, false, 5000);
    sqlite->Probe();
    // A database of something else is no library, as Library::Open says.
    if (!sqlite->HasTable("schema_version") &&
        !sqlite->Query("SELECT 1 FROM sqlite_master LIMIT 1", {}).empty())
      throw Error(ErrorKind::Corrupt, location.path);
    connection = std::move(sqlite);
  }
  // An empty file or database: the library is made on its first save.
  if (!connection->HasTable("part")) return {};
  std::vector<Row> rows = connection->Query(PartListQuery(location.kind), {});
  std::vector<PartListRow> list;
  list.reserve(rows.size());
  for (Row& r : rows) {
    PartListRow row;
    row.designation = Take(r[0]);
    row.name = Take(r[1]);
    row.material = Take(r[2]);
    row.machine = Take(r[3]);
    row.gear = Take(r[4]);
    row.teeth = Take(r[5]);
    row.module = Take(r[6]);
    row.helix = Take(r[7]);
    row.variant = Take(r[8]);
    row.pieceTime = Number(r[9]);
    row.changedAt = Take(r[10]);
    row.changedBy = Take(r[11]);
    list.push_back(std::move(row));
  }
  return list;
}

}  // namespace storage
