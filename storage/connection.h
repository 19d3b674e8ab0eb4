// The one thing the two engines differ in: running a parameterised statement. The library's
// statements are written once, with ? for each parameter, and every engine runs them as they
// are (PostgreSQL's $1, $2, … are put in by its connection).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "storage/error.h"

namespace storage {

// A parameter: NULL, an integer, a number or a text that outlives the call.
using Param = std::variant<std::monostate, int64_t, double, std::string_view>;
// A column of a result row.
using Field = std::variant<std::monostate, int64_t, double, std::string>;
using Row = std::vector<Field>;

class Connection {
 public:
  virtual ~Connection() = default;
  // Runs one statement; sql is a literal of the program, kept prepared by its address. Returns
  // the rows of a query, and the number of rows changed otherwise.
  virtual std::vector<Row> Query(const char* sql, const std::vector<Param>& params) = 0;
  virtual int64_t Execute(const char* sql, const std::vector<Param>& params) = 0;
  // A statement without parameters, run as it is (schema changes, transactions).
  virtual void Run(const std::string& sql) = 0;
  // A write transaction: SQLite takes the write lock at once, waiting up to the busy timeout.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;
  // Around the transaction of an import, outside it: what suits writing many rows at once, and
  // after its commit or rollback the usual settings again.
  virtual void BeginBulk() {}
  virtual void EndBulk() noexcept {}
  // Whether a table of that name is there.
  virtual bool HasTable(const char* name) = 0;
  // Whether the store can be written at all.
  virtual bool Writable() const = 0;
};

// The text of a column, empty for NULL.
std::string Text(const Field& field);
int64_t Integer(const Field& field);

}  // namespace storage
