#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "base/ascii.h"

// Only A-Z fold: the letters next to them, UTF-8 bytes and a Turkish locale's dotted I stay.
TEST(Ascii, FoldsOnlyAsciiLetters) {
  const char* saved = std::setlocale(LC_CTYPE, nullptr);
  const std::string restore = saved ? saved : "C";
  std::setlocale(LC_CTYPE, "tr_TR.UTF-8");  // where present, tolower('I') is not 'i'
  EXPECT_EQ(base::AsciiLower("HeLiCaL @[`{ Zz 9"), "helical @[`{ zz 9");
  EXPECT_EQ(base::AsciiLower("GEAR Косозубое \xC0\xFF"), "gear Косозубое \xC0\xFF");
  EXPECT_EQ(base::AsciiLower("I"), "i");
  std::setlocale(LC_CTYPE, restore.c_str());

  const struct {
    const char *a, *b;
    bool same;
  } rows[] = {
      {"Spur", "sPUR", true}, {".JPG", ".jpg", true}, {"", "", true},    {"spur", "spur ", false},
      {"@", "`", false},      {"[", "{", false},      {"Ё", "ё", false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(base::EqualsIgnoringAsciiCase(row.a, row.b), row.same) << row.a << " " << row.b;
}
