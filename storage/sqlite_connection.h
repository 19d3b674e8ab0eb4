// The SQLite engine through its C API.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "storage/connection.h"

namespace storage {

class SqliteConnection : public Connection {
 public:
  // Opens an existing file (create: or makes it), read-only if asked or if the file cannot be
  // written, with the busy timeout and foreign keys on. Throws Error.
  SqliteConnection(const std::string& path, bool create, bool readOnly, int busyTimeoutMs);
  ~SqliteConnection() override;

  std::vector<Row> Query(const char* sql, const std::vector<Param>& params) override;
  int64_t Execute(const char* sql, const std::vector<Param>& params) override;
  void Run(const std::string& sql) override;
  void Begin() override;
  void Commit() override;
  void Rollback() noexcept override;
  void BeginBulk() override;
  void EndBulk() noexcept override;
  bool HasTable(const char* name) override;
  bool Writable() const override { return !readOnly_; }

  // Reads the first page, so that a file that is no database fails here, before anything else.
  void Probe();
  // The write-ahead log, or the rollback journal (on a network file system).
  void SetJournal(bool wal);
  // A consistent copy of the whole database into a new file (VACUUM INTO).
  void CopyTo(const std::string& path);

 private:
  sqlite3_stmt* Prepared(const char* sql, const std::vector<Param>& params);
  [[noreturn]] void Fail(int code, const std::string& context = {});

  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

// Whether the folder of path lies on NFS or SMB/CIFS, where WAL is unsafe (statfs).
bool OnNetworkFileSystem(const std::string& path);

}  // namespace storage
