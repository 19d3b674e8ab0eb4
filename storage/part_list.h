// The list of saved parts as the parts window shows it: only the list's columns, read in one
// query, the gear inputs taken out of each part's inputs by the engine (SQLite's ->> operator,
// PostgreSQL's on the text cast to json), so that no part's inputs are parsed in the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/location.h"

namespace storage {

struct PartListRow {
  std::string designation;
  std::string name;
  std::string material;
  std::string machine;
  // The inputs as typed, under the keys of records.h (input::kGear, …).
  std::string gear, teeth, module, helix, variant;
  std::optional<double> pieceTime;  // Tpc, the time per piece with setup share, min
  std::string changedAt;
  std::string changedBy;
};

// The statement the list is read with on each engine, in designation order: the columns of
// PartListRow in its order. The benchmarks give the same text to the sqlite3 program.
const char* PartListQuery(Location::Kind engine);

// Every part of the library at location, in designation order. A default file not made yet
// lists nothing; otherwise throws Error as Library::Open does (Missing, Corrupt, Locked, …).
// The list is read over a connection of its own, closed on return.
std::vector<PartListRow> ReadPartList(const Location& location);

}  // namespace storage
