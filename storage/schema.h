// The tables, the same text for both engines (SQLite takes BIGINT and DOUBLE PRECISION by their
// affinities), and the steps from each older version to the next.
#pragma once

#include <string>
#include <vector>

namespace storage {

// Version 0 was the first draft, without part.piece_time; version 1 added it.
constexpr int kSchemaVersion = 1;

// The statements that make an empty library of this version.
std::vector<std::string> SchemaStatements();
// The statements that bring a library of version `from` to from + 1.
std::vector<std::string> MigrationStatements(int from);

}  // namespace storage
