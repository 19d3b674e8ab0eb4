// The same tests on both engines: SQLite on a scratch file, PostgreSQL on a scratch database of
// the server the test command starts (skipped when none was started).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "storage/library.h"
#include "storage/schema.h"
#include "storage/tests/test_library.h"

namespace storage {
namespace {

enum class Engine { SQLite, PostgreSQL };

class Engines : public testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::PostgreSQL) {
      if (test::PostgresServer().empty())
        GTEST_SKIP() << "no PostgreSQL server: run under scripts/with-postgres.sh";
      database_.emplace();
      uri_ = database_->Uri();
    } else {
      uri_ = folder_.File("parts.sqlite");
    }
  }

  std::unique_ptr<Library> Open(const std::string& user = "planner", bool migrate = false) {
    OpenOptions options;
    options.create = true;
    options.user = user;
    options.migrate = migrate;
    return Library::Open(ParseLocation(uri_), options);
  }

  // Runs a fixture's statements on the store itself, past the library.
  void RunRaw(const std::string& sql) {
    if (GetParam() == Engine::PostgreSQL)
      test::RunOnServer(uri_, sql);
    else
      test::RunOnFile(uri_, sql);
  }

  test::TempFolder folder_;
  std::optional<test::TempDatabase> database_;
  std::string uri_;
};

INSTANTIATE_TEST_SUITE_P(, Engines, testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const testing::TestParamInfo<Engine>& info) {
                           return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
                         });

void ExpectSameRecord(const Part& a, const Part& b) {
  EXPECT_EQ(a.designation, b.designation);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.material, b.material);
  EXPECT_EQ(a.machine, b.machine);
  EXPECT_EQ(a.blankDiameter, b.blankDiameter);
  EXPECT_EQ(a.inputs, b.inputs);
  EXPECT_EQ(a.pieceTime, b.pieceTime);
  EXPECT_EQ(a.signature.preparedBy, b.signature.preparedBy);
  EXPECT_EQ(a.signature.approvedOn, b.signature.approvedOn);
}

// Texts come back byte for byte: quotes, semicolons, SQL and Cyrillic, and texts of the limit.
TEST_P(Engines, TextsComeBackByteForByte) {
  const std::string limitLatin(kTextLimit, 'x');
  std::string limitCyrillic;
  for (size_t i = 0; i < kTextLimit; ++i) limitCyrillic += "ж";
  const std::string texts[] = {"it's \"quoted\"; DROP TABLE part; --",
                               "a;b;c",
                               "'",
                               "%_\\",
                               "  blanks  ",
                               "line\nbreak\ttab",
                               limitLatin,
                               limitCyrillic};
  auto library = Open();
  int n = 0;
  for (const std::string& text : texts) {
    Part part = test::SamplePart("D-" + std::to_string(++n));
    part.name = text;
    part.material = text;
    part.inputs["feed"] = text;
    part.signature.checkedBy = text;
    library->SavePart(part);
    const std::optional<Part> back = library->FindPart(part.designation);
    ASSERT_TRUE(back) << n;
    ExpectSameRecord(*back, part);
    EXPECT_EQ(back->signature.checkedBy, text);
  }
  // The designation itself may be any such text too.
  Part keyed = test::SamplePart("key'; DELETE FROM part; --");
  library->SavePart(keyed);
  EXPECT_TRUE(library->FindPart(keyed.designation));
  EXPECT_EQ(library->Parts().size(), std::size(texts) + 1);
}

TEST_P(Engines, TextOverTheLimitIsRefusedNotCut) {
  auto library = Open();
  struct Case {
    const char* field;
    void (*set)(Part&, const std::string&);
  };
  const Case cases[] = {
      {"name", [](Part& p, const std::string& t) { p.name = t; }},
      {"designation", [](Part& p, const std::string& t) { p.designation = t; }},
      {"inputs.feed", [](Part& p, const std::string& t) { p.inputs["feed"] = t; }},
      {"approved_by", [](Part& p, const std::string& t) { p.signature.approvedBy = t; }},
  };
  std::string tooLong;
  for (size_t i = 0; i <= kTextLimit; ++i) tooLong += "ж";
  for (const Case& c : cases) {
    Part part = test::SamplePart("LONG");
    c.set(part, tooLong);
    try {
      library->SavePart(part);
      ADD_FAILURE() << c.field << " was saved";
    } catch (const Error& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::TooLong) << c.field;
      EXPECT_EQ(e.field, c.field);
    }
  }
  EXPECT_TRUE(library->Parts().empty());
  // In an import, with the row of the record.
  std::vector<Part> parts = test::ManyParts(5);
  parts[3].material = tooLong;
  try {
    library->Import({{}, {}, parts});
    ADD_FAILURE() << "imported";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::TooLong);
    EXPECT_EQ(e.row, 4u);
    EXPECT_EQ(e.field, "material");
  }
  EXPECT_TRUE(library->Parts().empty());
}

// Two programs read the same part; the second to save is told who saved it first and when, and
// neither change is lost: the first is kept, the second can be saved after a reload or as a
// copy.
TEST_P(Engines, SecondWriterGetsTheConflict) {
  auto first = Open("anna");
  auto second = Open("boris");
  const Part saved = first->SavePart(test::SamplePart("G-1"));
  Part mine = *first->FindPart("G-1");
  Part theirs = *second->FindPart("G-1");
  EXPECT_EQ(mine.stamp.version, saved.stamp.version);
  mine.name = "anna's";
  first->SavePart(mine);
  theirs.name = "boris's";
  try {
    second->SavePart(theirs);
    ADD_FAILURE() << "the second save overwrote the first";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Conflict);
    EXPECT_EQ(e.changedBy, "anna");
    EXPECT_FALSE(e.changedAt.empty());
  }
  EXPECT_EQ(second->FindPart("G-1")->name, "anna's");
  // Saved as a copy,
  Part copy = theirs;
  copy.designation = "G-1 copy";
  copy.stamp = {};
  second->SavePart(copy);
  // or after a reload.
  Part reloaded = *second->FindPart("G-1");
  reloaded.name = "boris's";
  const Part after = second->SavePart(reloaded);
  EXPECT_EQ(after.stamp.changedBy, "boris");
  EXPECT_EQ(first->FindPart("G-1")->name, "boris's");
  EXPECT_EQ(first->FindPart("G-1 copy")->name, "boris's");
  // A new part under a designation that someone has saved meanwhile is not written over.
  try {
    first->SavePart(test::SamplePart("G-1"));
    ADD_FAILURE() << "a new part replaced a saved one";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Exists);
    EXPECT_EQ(e.changedBy, "boris");
  }
}

TEST_P(Engines, DeletedPartIsRestoredInTheSession) {
  auto library = Open();
  auto other = Open("other");
  const Part part = library->SavePart(test::SamplePart("R-1"));
  // Deleting what someone changed since it was read is refused.
  Part changed = *other->FindPart("R-1");
  changed.name = "changed";
  other->SavePart(changed);
  try {
    library->RemovePart(part);
    ADD_FAILURE() << "a changed part was deleted";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Conflict);
  }
  const Part current = *library->FindPart("R-1");
  library->RemovePart(current);
  EXPECT_FALSE(library->FindPart("R-1"));
  ASSERT_EQ(library->RemovedParts().size(), 1u);
  // The other program now saves over a deleted part: it is told so.
  try {
    other->SavePart(current);
    ADD_FAILURE() << "a deleted part was updated";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Deleted);
  }
  const Part restored = library->RestorePart("R-1");
  ExpectSameRecord(restored, current);
  ExpectSameRecord(*library->FindPart("R-1"), current);
  EXPECT_TRUE(library->RemovedParts().empty());
  EXPECT_THROW(library->RestorePart("R-1"), Error);
}

// An import adds new records and updates the saved ones under the same key, not doubling them,
// machines before the parts that name them; a machine that parts name is not deleted.
TEST_P(Engines, ImportUpdatesWhatIsSaved) {
  auto library = Open();
  library->SavePart(test::SamplePart("P000002"));
  Contents contents;
  Machine machine;
  machine.name = "5К324";
  machine.largestModule = "8";
  machine.hobSpeedMax = "500";
  contents.machines.push_back(machine);
  Hob hob;
  hob.designation = "2510-4187";
  hob.outsideDiameter = "80";
  hob.hand = "right";
  contents.hobs.push_back(hob);
  contents.parts = test::ManyParts(3);
  contents.parts[0].machine = "5К324";
  contents.parts[2].machine = "ЕЗ-19";  // not among the machines: added by its name
  library->Import(contents);
  const std::vector<Part> parts = library->Parts();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[1].name, "Gear 2");
  EXPECT_EQ(parts[1].stamp.version, 2);
  EXPECT_FALSE(parts[1].pieceTime);
  const std::vector<Machine> machines = library->Machines();
  ASSERT_EQ(machines.size(), 2u);
  EXPECT_EQ(machines[0].name, "5К324");
  EXPECT_EQ(machines[0].largestModule, "8");
  EXPECT_EQ(machines[1].name, "ЕЗ-19");
  ASSERT_EQ(library->Hobs().size(), 1u);
  EXPECT_EQ(library->Hobs()[0].outsideDiameter, "80");
  try {
    library->RemoveMachine(machines[0]);
    ADD_FAILURE() << "a machine in use was deleted";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::InUse);
  }
  EXPECT_EQ(library->Machines().size(), 2u);
  // Again: the same records, updated.
  library->Import(contents);
  EXPECT_EQ(library->Parts().size(), 3u);
  EXPECT_EQ(library->Parts()[0].stamp.version, 2);
}

// An import written as it is read keeps nothing until it is committed: ended before, or by a
// refused record after others were written, it leaves the library as it was. Either way the
// parts' machines stay enforced afterwards: a machine that a part names is not deleted.
TEST_P(Engines, StreamedImportKeepsNothingUntilCommitted) {
  auto library = Open();
  Part kept = test::SamplePart("KEPT");
  kept.machine = "5К324";
  library->SavePart(kept);
  const Machine machine = library->Machines().at(0);
  std::vector<Part> parts = test::ManyParts(3000);
  for (Part& part : parts)
    part.machine = "NEW-" + part.designation.substr(part.designation.size() - 1);
  enum class End { Abandoned, Refused, Committed };
  for (const End end : {End::Abandoned, End::Refused, End::Committed}) {
    {
      Importer import(*library);
      for (size_t i = 0; i < parts.size(); ++i) import.Add(parts[i], i + 2);
      if (end == End::Refused) {
        Part refused = test::SamplePart("LONG");
        refused.name = std::string(kTextLimit + 1, 'n');
        EXPECT_THROW(import.Add(refused, parts.size() + 2), Error);
        EXPECT_THROW(import.Commit(), Error) << "committed after a refusal";
      }
      if (end == End::Committed) import.Commit();
    }
    const size_t expected = end == End::Committed ? parts.size() + 1 : 1;
    EXPECT_EQ(library->Parts().size(), expected);
    EXPECT_EQ(library->Machines().size(), end == End::Committed ? 11u : 1u);
    try {
      library->RemoveMachine(machine);
      ADD_FAILURE() << "a machine in use was deleted";
    } catch (const Error& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::InUse);
    }
  }
}

// A store of the older schema: SQLite copies and migrates it when opened; PostgreSQL only on an
// explicit migration (hobcalc-cli --migrate).
TEST_P(Engines, OlderSchemaIsMigrated) {
  RunRaw(
      "CREATE TABLE schema_version (version BIGINT NOT NULL);"
      "INSERT INTO schema_version VALUES (0);"
      "CREATE TABLE machine (name TEXT PRIMARY KEY, largest_module TEXT NOT NULL, "
      "largest_blank_diameter TEXT NOT NULL, axial_stroke TEXT NOT NULL, helix_swivel TEXT NOT "
      "NULL, hob_speed_min TEXT NOT NULL, hob_speed_max TEXT NOT NULL, speed_steps TEXT NOT "
      "NULL, feed_steps TEXT NOT NULL, rapid_rate TEXT NOT NULL, changed_by TEXT NOT NULL, "
      "changed_at TEXT NOT NULL, version BIGINT NOT NULL);"
      "CREATE TABLE hob (designation TEXT PRIMARY KEY, outside_diameter TEXT NOT NULL, starts "
      "TEXT NOT NULL, hand TEXT NOT NULL, usable_length TEXT NOT NULL, gashes TEXT NOT NULL, "
      "axial_pitch TEXT NOT NULL, tool_life TEXT NOT NULL, sharpenings TEXT NOT NULL, price "
      "TEXT NOT NULL, sharpening_cost TEXT NOT NULL, changed_by TEXT NOT NULL, changed_at TEXT "
      "NOT NULL, version BIGINT NOT NULL);"
      "CREATE TABLE part (designation TEXT PRIMARY KEY, name TEXT NOT NULL, material TEXT NOT "
      "NULL, machine TEXT REFERENCES machine (name) ON UPDATE CASCADE, blank_diameter TEXT NOT "
      "NULL, inputs TEXT NOT NULL, prepared_by TEXT NOT NULL, prepared_on TEXT NOT NULL, "
      "checked_by TEXT NOT NULL, checked_on TEXT NOT NULL, approved_by TEXT NOT NULL, "
      "approved_on TEXT NOT NULL, changed_by TEXT NOT NULL, changed_at TEXT NOT NULL, version "
      "BIGINT NOT NULL);"
      "INSERT INTO part VALUES ('OLD-1', 'old', 'steel', NULL, '', '{\"teeth\":\"17\"}', '', "
      "'', '', '', '', '', 'x', '2020-01-01T00:00:00Z', 3);");
  std::unique_ptr<Library> library;
  if (GetParam() == Engine::PostgreSQL) {
    try {
      Open();
      ADD_FAILURE() << "opened without --migrate";
    } catch (const Error& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::MigrationNeeded);
    }
    library = Open("planner", true);
  } else {
    library = Open();
    EXPECT_EQ(library->FoundVersion(), 0);
    ASSERT_FALSE(library->Notices().empty());
    const Notice& notice = library->Notices().back();
    EXPECT_EQ(notice.kind, NoticeKind::Migrated);
    // The copy holds the old schema and its part, as they were before the migration.
    EXPECT_EQ(test::QueryFile(notice.detail, "SELECT version FROM schema_version"), "0");
    EXPECT_EQ(test::QueryFile(notice.detail,
                              "SELECT group_concat(name) FROM "
                              "pragma_table_info('part') WHERE name = 'piece_time'"),
              "");
    EXPECT_EQ(test::QueryFile(notice.detail, "SELECT name FROM part"), "old");
  }
  const std::optional<Part> old = library->FindPart("OLD-1");
  ASSERT_TRUE(old);
  EXPECT_EQ(old->inputs.at("teeth"), "17");
  EXPECT_EQ(old->stamp.version, 3);
  Part part = *old;
  part.pieceTime = 2.5;
  library->SavePart(part);
  EXPECT_EQ(Open()->FindPart("OLD-1")->pieceTime, 2.5);
  EXPECT_EQ(Open()->FoundVersion(), kSchemaVersion);
}

// A store of a newer program is read, never written.
TEST_P(Engines, NewerSchemaIsReadOnly) {
  Open()->SavePart(test::SamplePart("N-1"));
  RunRaw("UPDATE schema_version SET version = " + std::to_string(kSchemaVersion + 1));
  auto library = Open();
  EXPECT_TRUE(library->ReadOnly());
  ASSERT_FALSE(library->Notices().empty());
  EXPECT_EQ(library->Notices().back().kind, NoticeKind::NewerSchema);
  EXPECT_TRUE(library->FindPart("N-1"));
  Part part = *library->FindPart("N-1");
  part.name = "changed";
  try {
    library->SavePart(part);
    ADD_FAILURE() << "saved into a newer schema";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::NewerSchema);
  }
  EXPECT_NE(library->FindPart("N-1")->name, "changed");
}

// Two writers at once, each raising a counter kept in the same part a hundred times and
// reloading whenever the other saved first, and each adding parts of its own: every raise and
// every part is there at the end.
TEST_P(Engines, TwoWritersAtOnceLoseNothing) {
  Part counter = test::SamplePart("COUNTER");
  counter.name = "0";
  Open()->SavePart(counter);
  constexpr int kRaises = 100;
  auto writer = [&](const std::string& user, int* conflicts, std::string* failure) {
    try {
      auto library = Open(user);
      for (int i = 0; i < kRaises; ++i) {
        for (;;) {
          Part part = *library->FindPart("COUNTER");
          part.name = std::to_string(std::stoi(part.name) + 1);
          try {
            library->SavePart(part);
            break;
          } catch (const Error& e) {
            if (e.Kind() != ErrorKind::Conflict) throw;
            ++*conflicts;
          }
        }
        library->SavePart(test::SamplePart(user + "-" + std::to_string(i)));
      }
    } catch (const std::exception& e) {
      *failure = user + ": " + e.what();
    }
  };
  int conflicts[2] = {0, 0};
  std::string failures[2];
  std::thread first(writer, "anna", &conflicts[0], &failures[0]);
  std::thread second(writer, "boris", &conflicts[1], &failures[1]);
  first.join();
  second.join();
  EXPECT_EQ(failures[0], "");
  EXPECT_EQ(failures[1], "");
  auto library = Open();
  EXPECT_EQ(library->FindPart("COUNTER")->name, std::to_string(2 * kRaises));
  EXPECT_EQ(library->Parts().size(), 1u + 2 * kRaises);
  EXPECT_EQ(library->FindPart("COUNTER")->stamp.version, 1 + 2 * kRaises);
}

// The server restarts between two saves of one program: the first save is kept, and the second
// goes through on a new connection. Run alone: it restarts the server the other tests share.
TEST(PostgreSQL, ServerRestartBetweenTwoSavesLosesNothing) {
  const char* restart = std::getenv("HOBCALC_TEST_POSTGRES_RESTART");
  if (test::PostgresServer().empty() || !restart)
    GTEST_SKIP() << "no PostgreSQL server: run under scripts/with-postgres.sh";
  test::TempDatabase database;
  OpenOptions options;
  options.user = "planner";
  auto library = Library::Open(ParseLocation(database.Uri()), options);
  library->SavePart(test::SamplePart("BEFORE"));
  ASSERT_EQ(std::system(restart), 0);
  library->SavePart(test::SamplePart("AFTER"));
  Part before = *library->FindPart("BEFORE");
  before.name = "changed after the restart";
  library->SavePart(before);
  auto reopened = Library::Open(ParseLocation(database.Uri()), options);
  ASSERT_EQ(reopened->Parts().size(), 2u);
  EXPECT_EQ(reopened->FindPart("BEFORE")->name, "changed after the restart");
  EXPECT_TRUE(reopened->FindPart("AFTER"));
}

}  // namespace
}  // namespace storage
