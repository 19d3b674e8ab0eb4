#include "storage/tests/test_library.h"
#include "storage/libpq.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace storage::test {

TempFolder::TempFolder() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/hobcalc-lib-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string PostgresServer() {
  const char* uri = std::getenv("HOBCALC_TEST_POSTGRES");
  return uri ? uri : "";
}

std::string DatabaseUri(const std::string& database) {
  std::string uri = PostgresServer();
  const size_t start = uri.find("://");
  const size_t slash = uri.find('/', start + 3);
  const size_t end = uri.find('?', slash);
  return uri.substr(0, slash + 1) + database + (end == std::string::npos ? "" : uri.substr(end));
}

void RunOnServer(const std::string& uri, const std::string& sql) {
  PGconn* conn = storage::Pq().connectdb(uri.c_str());
  if (storage::Pq().status(conn) != CONNECTION_OK) {
    const std::string message = storage::Pq().errorMessage(conn);
    storage::Pq().finish(conn);
    throw std::runtime_error("cannot connect to the test server: " + message);
  }
  PGresult* result = storage::Pq().exec(conn, sql.c_str());
  const bool ok = storage::Pq().resultStatus(result) == PGRES_COMMAND_OK ||
                  storage::Pq().resultStatus(result) == PGRES_TUPLES_OK;
  const std::string message = storage::Pq().errorMessage(conn);
  storage::Pq().clear(result);
  storage::Pq().finish(conn);
  if (!ok) throw std::runtime_error(sql + ": " + message);
}

void RunOnFile(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (code != SQLITE_OK) throw std::runtime_error(sql + ": " + message);
}

std::string QueryFile(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open " + path);
  sqlite3_stmt* statement = nullptr;
  std::string value;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
    value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

TempDatabase::TempDatabase() {
  static std::atomic<int> counter{0};
  name_ = "hobcalc_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
  RunOnServer(PostgresServer(), "CREATE DATABASE " + name_);
  uri_ = DatabaseUri(name_);
}

TempDatabase::~TempDatabase() {
  try {
    RunOnServer(PostgresServer(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  } catch (const std::exception&) {
  }
}

Part SamplePart(const std::string& designation) {
  Part p;
  p.designation = designation;
  p.name = "Колесо зубчатое \"" + designation + "\"";
  p.material = "Сталь 40Х; ГОСТ 4543-2016";
  p.machine = "5К324";
  p.blankDiameter = "126,5";
  p.inputs = {{"gear", "helical"},
              {"variant", "22"},
              {"teeth", "40"},
              {"helix", "15°30'"},
              {"module", "3"},
              {"feed", "-1,50"},
              {"face_width", "30"},
              {"overrun", "5"},
              {"starts", "1"},
              {"hob_speed", "160"},
              {"operation.handling_time", "0,8"}};
  p.pieceTime = 12.345678901234567;
  p.signature = {"Иванов", "2026-03-01", "Петров", "2026-03-02", "Сидоров", "2026-03-03"};
  return p;
}

std::vector<Part> ManyParts(size_t n, const std::string& prefix) {
  std::vector<Part> parts(n);
  char designation[32];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(designation, sizeof designation, "%s%06zu", prefix.c_str(), i + 1);
    Part& p = parts[i];
    p.designation = designation;
    p.name = "Gear " + std::to_string(i + 1);
    p.material = "40X";
    p.inputs = {{"gear", i % 2 ? "helical" : "spur"},   {"variant", std::to_string(11 + i % 4)},
                {"teeth", std::to_string(20 + i % 80)}, {"helix", i % 2 ? "15" : "0"},
                {"module", std::to_string(1 + i % 8)},  {"feed", "1.5"}};
  }
  return parts;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace storage::test
