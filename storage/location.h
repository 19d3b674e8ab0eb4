// Where the library is: a SQLite file or a PostgreSQL connection string, and the plain file
// `hobcalc/library` under the XDG config folder that remembers it for the windows and
// hobcalc-cli. A connection string is remembered, shown and reported without its password.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace storage {

// getenv, or a stand-in for the tests.
using Environment = std::function<const char*(const char*)>;

struct Location {
  enum class Kind { File, Server };
  Kind kind = Kind::File;
  std::string path;               // File: the file's name
  std::string connection;         // Server: as typed, to connect with only
  std::string shown;              // the file's name, or the connection string without its password
  bool passwordStripped = false;  // the connection string held a password
  bool isDefault = false;  // the XDG data folder's file, made on the first save without asking
};

// A postgresql:// or postgres:// connection string is a server, anything else a file name.
// Throws Error(BadLocation) for an empty text.
Location ParseLocation(const std::string& text);

// The connection string without the password of its user information or of its parameters.
std::string WithoutPassword(const std::string& uri, bool* stripped = nullptr);

// $XDG_DATA_HOME/hobcalc/parts.sqlite, ~/.local/share when it is not set.
std::string DefaultLibraryFile(const Environment& env);
// $XDG_CONFIG_HOME/hobcalc/library, ~/.config when it is not set.
std::string LocationFile(const Environment& env);

// The location file's, else the default file.
Location DefaultLocation(const Environment& env);
// Remembers a location in the location file, without a password (written to a temporary file
// and renamed).
void RememberLocation(const Location& location, const Environment& env);

// Writes bytes to a temporary file beside path and renames it over path once complete and
// flushed to the disk. Throws Error(CannotOpen, ReadOnly or DiskFull).
void WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace storage
