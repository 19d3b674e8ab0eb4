// The parts window's list on both engines: the list's columns of every part, in byte order of
// the designations, as saved.
#include "storage/part_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "storage/library.h"
#include "storage/tests/test_library.h"

namespace storage {
namespace {

enum class Engine { SQLite, PostgreSQL };

class PartList : public testing::TestWithParam<Engine> {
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

  std::unique_ptr<Library> Open() {
    OpenOptions options;
    options.create = true;
    options.user = "planner";
    return Library::Open(ParseLocation(uri_), options);
  }

  test::TempFolder folder_;
  std::optional<test::TempDatabase> database_;
  std::string uri_;
};

INSTANTIATE_TEST_SUITE_P(, PartList, testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const testing::TestParamInfo<Engine>& info) {
                           return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
                         });

TEST_P(PartList, ListsTheColumnsOfEveryPartInByteOrder) {
  auto library = Open();
  Part full = test::SamplePart("Б-40");
  Part bare;  // no machine, no inputs, no time
  bare.designation = "a-1";
  Part upper = test::SamplePart("Z-1");
  upper.inputs["teeth"] = "$1F";  // a text as typed, not a number
  upper.pieceTime.reset();
  for (const Part& p : {full, bare, upper}) library->SavePart(p);

  const std::vector<PartListRow> rows = ReadPartList(ParseLocation(uri_));
  ASSERT_EQ(rows.size(), 3u);
  // Byte order: Latin capitals, then small letters, then Cyrillic.
  EXPECT_EQ(rows[0].designation, "Z-1");
  EXPECT_EQ(rows[1].designation, "a-1");
  EXPECT_EQ(rows[2].designation, "Б-40");
  const PartListRow& r = rows[2];
  EXPECT_EQ(r.name, full.name);
  EXPECT_EQ(r.material, full.material);
  EXPECT_EQ(r.machine, "5К324");
  EXPECT_EQ(r.gear, "helical");
  EXPECT_EQ(r.teeth, "40");
  EXPECT_EQ(r.module, "3");
  EXPECT_EQ(r.helix, "15°30'");
  EXPECT_EQ(r.variant, "22");
  EXPECT_EQ(r.pieceTime, full.pieceTime);
  EXPECT_EQ(r.changedBy, "planner");
  EXPECT_EQ(r.changedAt.size(), 20u);  // 2026-03-01T12:00:00Z
  EXPECT_EQ(rows[0].teeth, "$1F");
  EXPECT_FALSE(rows[0].pieceTime);
  EXPECT_EQ(rows[1].machine, "");
  EXPECT_EQ(rows[1].gear, "");
}

TEST(PartListFile, ADefaultFileNotMadeListsNothingAndOtherFilesSayWhy) {
  test::TempFolder folder;
  Location location = ParseLocation(folder.File("parts.sqlite"));
  location.isDefault = true;
  EXPECT_TRUE(ReadPartList(location).empty());

  test::RunOnFile(folder.File("other.sqlite"), "CREATE TABLE t (x)");
  {
    std::ofstream junk(folder.File("junk.sqlite"), std::ios::binary);
    junk << std::string(4096, 'x');
  }
  std::ofstream(folder.File("empty.sqlite")).close();
  struct Case {
    const char* file;
    std::optional<ErrorKind> kind;  // none: an empty list
  };
  for (const Case& c : {Case{"parts.sqlite", ErrorKind::Missing},  // chosen, not the default
                        Case{"other.sqlite", ErrorKind::Corrupt},
                        Case{"junk.sqlite", ErrorKind::Corrupt}, Case{"empty.sqlite", {}}}) {
    try {
      const std::vector<PartListRow> rows = ReadPartList(ParseLocation(folder.File(c.file)));
      EXPECT_FALSE(c.kind) << c.file << " listed";
      EXPECT_TRUE(rows.empty()) << c.file;
    } catch (const Error& error) {
      ASSERT_TRUE(c.kind) << c.file << ": " << error.what();
      EXPECT_EQ(error.Kind(), *c.kind) << c.file;
    }
  }
}

}  // namespace
}  // namespace storage
