#include <gtest/gtest.h>

#include <map>

#include "storage/error.h"
#include "storage/location.h"
#include "storage/tests/test_library.h"

namespace storage {
namespace {

TEST(Location, PasswordIsLeftOut) {
  struct Case {
    const char* typed;
    const char* shown;
    bool stripped;
  };
  const Case cases[] = {
      {"postgresql://planner:s3cr@t@db.example/parts", "postgresql://planner@db.example/parts",
       true},
      {"postgres://u:p@[::1]:5433/parts?sslmode=require",
       "postgres://u@[::1]:5433/parts?sslmode=require", true},
      {"postgresql://db/parts?password=x&sslmode=require&application_name=a",
       "postgresql://db/parts?sslmode=require&application_name=a", true},
      {"postgresql://u:p@db/parts?password=x", "postgresql://u@db/parts", true},
      {"postgresql://u@db/parts?host=/run/postgresql",
       "postgresql://u@db/parts?host=/run/postgresql", false},
      {"postgresql:///parts", "postgresql:///parts", false},
  };
  for (const Case& c : cases) {
    const Location location = ParseLocation(c.typed);
    EXPECT_EQ(location.kind, Location::Kind::Server) << c.typed;
    EXPECT_EQ(location.shown, c.shown) << c.typed;
    EXPECT_EQ(location.passwordStripped, c.stripped) << c.typed;
    EXPECT_EQ(location.connection, c.typed);
  }
  const Location file = ParseLocation(" /home/u/parts: a;b.sqlite ");
  EXPECT_EQ(file.kind, Location::Kind::File);
  EXPECT_EQ(file.path, "/home/u/parts: a;b.sqlite");
  EXPECT_THROW(ParseLocation("  "), Error);
}

TEST(Location, XdgFoldersAndTheLocationFile) {
  test::TempFolder folder;
  std::map<std::string, std::string> vars = {{"HOME", "/home/u"}};
  const Environment env = [&](const char* name) -> const char* {
    const auto found = vars.find(name);
    return found == vars.end() ? nullptr : found->second.c_str();
  };
  EXPECT_EQ(DefaultLibraryFile(env), "/home/u/.local/share/hobcalc/parts.sqlite");
  EXPECT_EQ(LocationFile(env), "/home/u/.config/hobcalc/library");
  vars["XDG_DATA_HOME"] = "relative";  // not absolute: ignored, as the XDG rules have it
  EXPECT_EQ(DefaultLibraryFile(env), "/home/u/.local/share/hobcalc/parts.sqlite");
  vars["XDG_DATA_HOME"] = folder.File("data");
  vars["XDG_CONFIG_HOME"] = folder.File("config");
  EXPECT_EQ(DefaultLibraryFile(env), folder.File("data") + "/hobcalc/parts.sqlite");

  EXPECT_TRUE(DefaultLocation(env).isDefault);
  RememberLocation(ParseLocation("postgresql://planner:secret@office/parts"), env);
  const std::string remembered = test::ReadBytes(LocationFile(env));
  EXPECT_EQ(remembered, "postgresql://planner@office/parts\n");
  const Location location = DefaultLocation(env);
  EXPECT_FALSE(location.isDefault);
  EXPECT_EQ(location.connection, "postgresql://planner@office/parts");
}

}  // namespace
}  // namespace storage
