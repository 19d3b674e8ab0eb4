// The PostgreSQL engine through libpq. The password is never held here beyond the connection
// string libpq was given; libpq's password file or environment supplies it otherwise.
#pragma once

#include <libpq-fe.h>

#include <string>
#include <unordered_map>

#include "storage/connection.h"

namespace storage {

class PostgresConnection : public Connection {
 public:
  // Connects; shown is the string without its password, for messages. Throws Error.
  PostgresConnection(const std::string& connection, const std::string& shown);
  ~PostgresConnection() override;

  std::vector<Row> Query(const char* sql, const std::vector<Param>& params) override;
  int64_t Execute(const char* sql, const std::vector<Param>& params) override;
  void Run(const std::string& sql) override;
  void Begin() override;
  void Commit() override;
  void Rollback() noexcept override;
  bool HasTable(const char* name) override;
  bool Writable() const override { return true; }

 private:
  PGresult* Exec(const char* sql, const std::vector<Param>& params);
  PGresult* Checked(PGresult* result);
  // After a lost connection (a server restart), outside a transaction: connects again.
  bool Reconnect();

  PGconn* conn_ = nullptr;
  std::string shown_;
  bool inTransaction_ = false;
  std::unordered_map<const char*, std::string> statements_;  // prepared, by their names
};

}  // namespace storage
