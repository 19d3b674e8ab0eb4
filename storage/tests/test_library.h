// What the library's tests share: a scratch folder, a scratch database on the PostgreSQL server
// the test command started, and sample records.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "storage/records.h"

namespace storage::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// HOBCALC_TEST_POSTGRES: a postgresql:/// connection string to the server's `postgres`
// database (scripts/with-postgres.sh sets it), or empty when no server was started.
std::string PostgresServer();
// The connection string of another database on the same server.
std::string DatabaseUri(const std::string& database);

// A new, empty database on that server, dropped at the end.
class TempDatabase {
 public:
  TempDatabase();
  ~TempDatabase();
  TempDatabase(const TempDatabase&) = delete;
  TempDatabase& operator=(const TempDatabase&) = delete;
  const std::string& Uri() const { return uri_; }

 private:
  std::string name_, uri_;
};

// Runs an SQL script on a database as it is, for fixtures (PostgreSQL).
void RunOnServer(const std::string& uri, const std::string& sql);
// The same on a SQLite file, made if missing.
void RunOnFile(const std::string& path, const std::string& sql);

// The first column of the first row of a query on a SQLite file, "" for none or NULL.
std::string QueryFile(const std::string& path, const std::string& sql);

// A part with every field filled, its texts told apart by the designation.
Part SamplePart(const std::string& designation);
// n parts "P000001", … as a batch of gears would give them.
std::vector<Part> ManyParts(size_t n, const std::string& prefix = "P");

std::string ReadBytes(const std::string& path);

}  // namespace storage::test
