// The faults and notices of the library as kinds with their details; the front ends word them
// (presentation/library_texts.h). Header only, so that the words can be built without the
// engines.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace storage {

enum class ErrorKind {
  Missing,          // the chosen file is not there: the front end offers to create it
  CannotOpen,       // the file or its folder cannot be opened or made
  Locked,           // another program holds the library longer than the busy timeout
  ReadOnly,         // the file, its folder or the database cannot be written
  Corrupt,          // not a library file, or a damaged one; it is left as it is
  NewerSchema,      // written by a newer program: opened read-only, nothing saved
  MigrationNeeded,  // a PostgreSQL database of an older schema: hobcalc-cli --migrate
  Conflict,         // changed by someone else since it was read: who and when
  Deleted,          // removed by someone else since it was read
  Exists,           // a new record's key is taken already: who and when
  NotFound,         // no record of that key
  TooLong,          // a text over the limit: the record, its row and the field
  EmptyKey,         // a record without its key: the record and its row
  InUse,            // a machine that parts still name cannot be deleted
  DiskFull,         // the disk or the database is full; nothing of the change is kept
  Unreachable,      // the PostgreSQL server cannot be reached, or the connection was lost
  BadLocation,      // neither a file name nor a postgresql:// connection string
  BadInterchange,   // an interchange file that cannot be read: where and why
  Engine,           // any other fault of the engine, with the engine's own message
};

// Said once for a library opened.
enum class NoticeKind {
  NetworkFileSystem,  // on NFS or SMB/CIFS: the rollback journal, not WAL
  Migrated,           // an older file was brought to this schema; detail: the copy made first
  NewerSchema,        // written by a newer program: opened read-only
  PasswordStripped,   // the connection string held a password: libpq's password file instead
};

struct Notice {
  NoticeKind kind;
  std::string detail;
};

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, std::string detail)
      : std::runtime_error(detail.empty() ? "library error" : detail),
        kind_(kind),
        detail_(std::move(detail)) {}

  ErrorKind Kind() const { return kind_; }
  // The engine's message, a file name or a key: never a password.
  const std::string& Detail() const { return detail_; }

  // Conflict, Deleted, Exists: who changed the record last, and when.
  std::string changedBy, changedAt;
  // TooLong, EmptyKey, BadInterchange: where.
  std::string record, field;
  size_t row = 0;

 private:
  ErrorKind kind_;
  std::string detail_;
};

}  // namespace storage
