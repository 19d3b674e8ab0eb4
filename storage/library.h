// The library of parts, hobs and machines, one interface over SQLite and PostgreSQL. Every
// change is one transaction; a record read before is updated only if no one has changed it
// since (its version), and a new one only if its key is free. Throws storage::Error.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "storage/connection.h"
#include "storage/error.h"
#include "storage/location.h"
#include "storage/records.h"

namespace storage {

struct OpenOptions {
  bool create = false;   // make a missing chosen file: the user took the offer
  bool migrate = false;  // PostgreSQL: bring an older schema to this one (hobcalc-cli --migrate)
  int busyTimeoutMs = 5000;
  std::string user;  // written as who changed a record; empty: the login name
};

class Library {
 public:
  // Opens the library at a location. A missing default file is made on the first save; a
  // missing chosen file is Error(Missing) unless options.create. An older SQLite file is copied
  // (VACUUM INTO) and migrated in one transaction; a newer one is opened read-only.
  static std::unique_ptr<Library> Open(const Location& location, const OpenOptions& options = {});
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // What to tell the user once: the network file system, a migration, a newer schema, a
  // password left out.
  const std::vector<Notice>& Notices() const { return notices_; }
  bool ReadOnly() const { return readOnly_; }
  // The schema version of the store as found (before a migration).
  int FoundVersion() const { return foundVersion_; }
  const Location& Where() const { return location_; }

  // By designation (name for machines), in byte order.
  std::vector<Part> Parts();
  std::vector<Hob> Hobs();
  std::vector<Machine> Machines();
  std::optional<Part> FindPart(const std::string& designation);

  // Saves a record: one whose stamp.version is 0 is new (Exists when its key is taken), any
  // other is updated if its version is still the stored one (Conflict with who changed it and
  // when; Deleted). Returns the record as saved, with its new stamp. A part's machine that the
  // library does not hold yet is added by its name.
  Part SavePart(const Part& part);
  Hob SaveHob(const Hob& hob);
  Machine SaveMachine(const Machine& machine);

  // Deletes a part as read (the version check of SavePart); it can be restored while this
  // library is open.
  void RemovePart(const Part& part);
  const std::vector<Part>& RemovedParts() const { return removed_; }
  // Saves a part removed in this session again, as new. Exists when its designation has been
  // taken since; NotFound when it was not removed here.
  Part RestorePart(const std::string& designation);
  void RemoveHob(const Hob& hob);
  void RemoveMachine(const Machine& machine);  // InUse while a part names it

  // Machines, hobs and parts in one transaction, every field checked first (TooLong, EmptyKey
  // with its row). A record whose key is saved already is updated whatever its version, others
  // are added. progress, if given, is called with the parts written so far.
  void Import(const Contents& contents, const std::function<void(size_t)>& progress = {});
  Contents Export();

 private:
  friend class Importer;
  Library(Location location, OpenOptions options);
  void OpenFile();
  void OpenServer();
  void MakeSchema();
  void Migrate();
  int StoredVersion();
  Connection& Writer();  // makes a missing default file; refuses a read-only library
  void InTransaction(const std::function<void(Connection&)>& change);
  Stamp NewStamp(int64_t version) const;
  void SaveRecord(const std::string& key, int64_t version, const std::vector<Param>& params,
                  const char* insertSql, const char* updateSql, const char* stampSql,
                  const std::function<void(Connection&)>& before);
  void RemoveRecord(const std::string& key, int64_t version, const char* deleteSql,
                    const char* stampSql);
  void WriteMachineName(const std::string& name, const Stamp& stamp);
  // The error of a record changed, removed or taken by someone else, with who and when.
  Error Changed(ErrorKind kind, const char* stampSql, const std::string& key);

  Location location_;
  OpenOptions options_;
  std::unique_ptr<Connection> connection_;  // none for a default file not made yet
  std::vector<Notice> notices_;
  std::vector<Part> removed_;
  bool readOnly_ = false;
  bool newer_ = false;
  bool sqlite_ = true;
  int foundVersion_ = 0;
};

// An import written as its records are read, so that none of them need be held: machines, hobs
// and parts saved in one transaction, begun by the first record (or by Commit, for none). A
// record whose key is saved already is updated whatever its version, others are added; a part's
// machine that the library does not hold is added by its name. Nothing is kept unless Commit
// returns: a refused field, a fault of the engine or the end of the importer before it rolls the
// whole import back.
class Importer {
 public:
  explicit Importer(Library& library);
  ~Importer();
  Importer(const Importer&) = delete;
  Importer& operator=(const Importer&) = delete;

  // Checks a record's fields (TooLong, EmptyKey with row, its place where it was read) and
  // writes it. After a fault the import is over: it has been rolled back.
  void Add(const Machine& machine, size_t row);
  void Add(const Hob& hob, size_t row);
  void Add(const Part& part, size_t row);
  void Commit();

  // The records written so far.
  size_t Machines() const { return machines_; }
  size_t Hobs() const { return hobs_; }
  size_t Parts() const { return parts_; }

 private:
  Connection& Writing();
  void Write(const char* sql);
  void Abandon() noexcept;

  Library& library_;
  Stamp stamp_;
  Connection* connection_ = nullptr;  // once begun
  bool over_ = false;                 // committed or rolled back
  std::set<std::string> machineNames_;
  std::string inputs_;         // a part's inputs as JSON, kept for its capacity
  std::vector<Param> params_;  // a record's, kept for its capacity
  size_t machines_ = 0, hobs_ = 0, parts_ = 0;
};

// The login name of the user running the program.
std::string LoginName();
// Now, in UTC, ISO 8601 to the second.
std::string UtcNow();

}  // namespace storage
