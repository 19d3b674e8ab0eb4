/*
 * Supplies the SQL that creates an empty library and the SQL that raises an older one by one
 * version. A new library is stamped with kSchemaVersion at once, so a schema change belongs both
 * in the create text and in a new migration step.
 */
#include "storage/schema.h"

namespace storage {

namespace {

// Ends without a comma, so it must come last in a column list.
constexpr const char* kStamp =
    "changed_by TEXT NOT NULL, changed_at TEXT NOT NULL, version BIGINT NOT NULL";

}  // namespace

std::vector<std::string> SchemaStatements() {
  const std::string stamp = kStamp;
  // machine comes before part, whose foreign key names it. part.machine may be NULL, for no
  // machine; without an ON DELETE action, deleting a machine still in use is refused.
  return {
      "CREATE TABLE schema_version (version BIGINT NOT NULL)",
      "INSERT INTO schema_version (version) VALUES (" + std::to_string(kSchemaVersion) + ")",
      "CREATE TABLE machine (name TEXT PRIMARY KEY, largest_module TEXT NOT NULL, "
      "largest_blank_diameter TEXT NOT NULL, axial_stroke TEXT NOT NULL, "
      "helix_swivel TEXT NOT NULL, hob_speed_min TEXT NOT NULL, hob_speed_max TEXT NOT NULL, "
      "speed_steps TEXT NOT NULL, feed_steps TEXT NOT NULL, rapid_rate TEXT NOT NULL, " +
          stamp + ")",
      "CREATE TABLE hob (designation TEXT PRIMARY KEY, outside_diameter TEXT NOT NULL, "
      "starts TEXT NOT NULL, hand TEXT NOT NULL, usable_length TEXT NOT NULL, "
      "gashes TEXT NOT NULL, axial_pitch TEXT NOT NULL, tool_life TEXT NOT NULL, "
      "sharpenings TEXT NOT NULL, price TEXT NOT NULL, sharpening_cost TEXT NOT NULL, " +
          stamp + ")",
      "CREATE TABLE part (designation TEXT PRIMARY KEY, name TEXT NOT NULL, "
      "material TEXT NOT NULL, machine TEXT REFERENCES machine (name) ON UPDATE CASCADE, "
      "blank_diameter TEXT NOT NULL, inputs TEXT NOT NULL, piece_time DOUBLE PRECISION, "
      "prepared_by TEXT NOT NULL, prepared_on TEXT NOT NULL, checked_by TEXT NOT NULL, "
      "checked_on TEXT NOT NULL, approved_by TEXT NOT NULL, approved_on TEXT NOT NULL, " +
          stamp + ")",
      "CREATE INDEX part_machine ON part (machine)",
  };
}

std::vector<std::string> MigrationStatements(int from) {
  switch (from) {
    case 0:
      // The new column allows NULL, so parts already saved need no value.
      return {"ALTER TABLE part ADD COLUMN piece_time DOUBLE PRECISION",
              "UPDATE schema_version SET version = 1"};
    // No step starts here: from = 1, the current version, gives an empty list.
    default:
      return {};
  }
}

}  // namespace storage
