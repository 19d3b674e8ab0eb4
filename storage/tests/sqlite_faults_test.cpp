// SQLite faults: a program killed during an import, a full disk, two programs saving the same
// part, and files that are locked, corrupt, not a library, or missing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "storage/library.h"
#include "storage/tests/test_library.h"

namespace storage {
namespace {

std::unique_ptr<Library> OpenFile(const std::string& path, const std::string& user = "planner",
                                  int busyTimeoutMs = 5000) {
  OpenOptions options;
  options.create = true;
  options.user = user;
  options.busyTimeoutMs = busyTimeoutMs;
  return Library::Open(ParseLocation(path), options);
}

std::vector<std::string> Names(Library& library) {
  std::vector<std::string> names;
  for (const Part& part : library.Parts()) names.push_back(part.designation + "=" + part.name);
  return names;
}

// Ten parts saved one by one: what must survive a failed import.
std::vector<std::string> SaveTen(const std::string& path) {
  auto library = OpenFile(path);
  for (const Part& part : test::ManyParts(10, "KEEP")) library->SavePart(part);
  return Names(*library);
}

int ExitOf(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// kill -9 halfway through an import of 100,000 parts, when the import has written pages to the
// log already: the library is as it was before.
TEST(SqliteFaults, KillDuringImportLeavesTheLibraryAsBefore) {
  test::TempFolder folder;
  const std::string path = folder.File("parts.sqlite");
  const std::vector<std::string> before = SaveTen(path);
  std::vector<Part> parts = test::ManyParts(100000);
  parts[5].designation = "KEEP000006";  // an update of a saved part is rolled back too
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      auto library = OpenFile(path);
      library->Import({{}, {}, parts}, [](size_t written) {
        if (written >= 50000) raise(SIGKILL);
      });
    } catch (...) {
    }
    _exit(3);
  }
  ASSERT_EQ(ExitOf(child), -SIGKILL);
  EXPECT_GT(std::filesystem::file_size(path + "-wal"), 100000u) << "killed before any write";
  auto library = OpenFile(path);
  EXPECT_EQ(Names(*library), before);
}

// The disk fills during an import: the import fails as DiskFull and the library is as before.
// On a small tmpfs; where mounting is not allowed, under a file-size limit in a child.
TEST(SqliteFaults, FullDiskLeavesTheLibraryAsBefore) {
  test::TempFolder folder;
  const std::string small = folder.File("small");
  std::filesystem::create_directory(small);
  const bool mounted = mount("tmpfs", small.c_str(), "tmpfs", 0, "size=2m") == 0;
  const std::string path = small + "/parts.sqlite";
  const std::vector<std::string> before = SaveTen(path);
  const std::vector<Part> parts = test::ManyParts(100000);
  auto import = [&] {
    try {
      OpenFile(path)->Import({{}, {}, parts});
    } catch (const Error& e) {
      return e.Kind() == ErrorKind::DiskFull ? 0 : 1;
    }
    return 2;
  };
  if (mounted) {
    EXPECT_EQ(import(), 0);
  } else {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{2 << 20, 2 << 20};
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(import());
    }
    EXPECT_EQ(ExitOf(child), 0);
  }
  {
    auto library = OpenFile(path);
    EXPECT_EQ(Names(*library), before);
    // Still a library that takes a small change.
    library->SavePart(test::SamplePart("AFTER"));
    EXPECT_TRUE(library->FindPart("AFTER"));
  }
  if (mounted) umount2(small.c_str(), MNT_DETACH);
}

// Two processes: the second to save the part is told of the first, whose change is kept.
TEST(SqliteFaults, TwoProgramsSaveTheSamePart) {
  test::TempFolder folder;
  const std::string path = folder.File("parts.sqlite");
  auto library = OpenFile(path, "parent");
  library->SavePart(test::SamplePart("TWO"));
  Part mine = *library->FindPart("TWO");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int status = 1;
    try {
      auto other = OpenFile(path, "child");
      Part theirs = *other->FindPart("TWO");
      theirs.name = "the child's";
      other->SavePart(theirs);
      status = 0;
    } catch (...) {
    }
    _exit(status);
  }
  ASSERT_EQ(ExitOf(child), 0);
  mine.name = "the parent's";
  try {
    library->SavePart(mine);
    ADD_FAILURE() << "the parent wrote over the child's change";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Conflict);
    EXPECT_EQ(e.changedBy, "child");
  }
  EXPECT_EQ(library->FindPart("TWO")->name, "the child's");
}

// Another program holds the write lock past the busy timeout: Locked, nothing written.
TEST(SqliteFaults, LockedFileIsReportedAndNotWritten) {
  test::TempFolder folder;
  const std::string path = folder.File("parts.sqlite");
  SaveTen(path);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; UPDATE part SET name = 'held'", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  auto library = OpenFile(path, "planner", 200);
  try {
    library->SavePart(test::SamplePart("LOCKED"));
    ADD_FAILURE() << "saved past a lock";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Locked);
  }
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_FALSE(library->FindPart("LOCKED"));
  library->SavePart(test::SamplePart("LOCKED"));  // once the lock is gone
  EXPECT_TRUE(library->FindPart("LOCKED"));
}

// Files that are no library are reported by kind and left byte for byte as they were.
TEST(SqliteFaults, CorruptOrForeignFileIsLeftAlone) {
  test::TempFolder folder;
  struct Case {
    const char* name;
    std::string (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"not a database",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << std::string(8192, 'x');
         return std::string();
       }},
      {"another program's database",
       [](const std::string& path) {
         test::RunOnFile(path, "CREATE TABLE orders (id INTEGER); INSERT INTO orders VALUES (1)");
         return std::string();
       }},
      {"a library with a damaged page",
       [](const std::string& path) {
         SaveTen(path);
         test::RunOnFile(path, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode = DELETE");
         // Every page but the first, which names the tables, overwritten.
         const size_t size = std::filesystem::file_size(path);
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(4096);
         file << std::string(size - 4096, '\xff');
         return std::string();
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = folder.File("bad" + std::to_string(++n) + ".sqlite");
    c.make(path);
    const std::string before = test::ReadBytes(path);
    try {
      auto library = OpenFile(path);
      library->Parts();
      library->SavePart(test::SamplePart("X"));
      ADD_FAILURE() << c.name << ": opened and saved";
    } catch (const Error& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Corrupt) << c.name << ": " << e.what();
    }
    EXPECT_TRUE(test::ReadBytes(path) == before) << c.name << ": the file was changed";
  }
}

// A file the user chose that is missing is reported and not made unless asked; the default
// file is made by the first save, with its folders.
TEST(SqliteFaults, MissingFileIsOfferedDefaultFileMadeOnFirstSave) {
  test::TempFolder folder;
  const std::string chosen = folder.File("chosen.sqlite");
  try {
    Library::Open(ParseLocation(chosen));
    ADD_FAILURE() << "opened a missing file";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Missing);
  }
  EXPECT_FALSE(std::filesystem::exists(chosen));
  OpenFile(chosen);
  EXPECT_TRUE(std::filesystem::exists(chosen));

  const std::string data = folder.Path();
  const Environment env = [&](const char* name) -> const char* {
    return std::string(name) == "XDG_DATA_HOME" ? data.c_str() : nullptr;
  };
  const Location location = DefaultLocation(env);
  EXPECT_TRUE(location.isDefault);
  auto library = Library::Open(location);
  EXPECT_TRUE(library->Parts().empty());
  EXPECT_FALSE(std::filesystem::exists(location.path));
  library->SavePart(test::SamplePart("FIRST"));
  EXPECT_EQ(location.path, data + "/hobcalc/parts.sqlite");
  EXPECT_TRUE(Library::Open(location)->FindPart("FIRST"));
}

}  // namespace
}  // namespace storage
